#!/bin/sh
# check-exports.sh MODULE.so: the module's dynamic symbol table defines the
# entry points and nothing else.
set -eu
expected="DeinitModule GetPluginFactory InitModule ModuleEntry ModuleExit"
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual"
  echo "expected: $expected"
  exit 1
fi
echo "exports ok: $actual"
