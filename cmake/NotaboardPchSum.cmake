# cmake -DCXX=... -DFLAGS=... -DHEADER=... -DOUT=... -P NotaboardPchSum.cmake
# Writes OUT, the checksum ccache hashes in place of the precompiled header
# (pch_external_checksum): the header preprocessed with the build's flags,
# with no line markers. The header itself holds absolute paths of the build
# folder, so hashing it would make every test source miss the cache in
# another clone; what it was made from is the same in every clone. No
# warnings (-w): gcc warns of the header's "#pragma GCC system_header" when
# the header is the file preprocessed.
execute_process(COMMAND ${CXX} ${FLAGS} -w -E -P -x c++-header ${HEADER}
                OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  return()
endif()
execute_process(COMMAND ${CXX} --version OUTPUT_VARIABLE version)
string(MD5 sum "${version}${FLAGS}${text}")
file(WRITE ${OUT} "${sum}\n")
