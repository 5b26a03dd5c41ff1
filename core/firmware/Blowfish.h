#pragma once

#include <cstddef>
#include <cstdint>

// Blowfish block cipher in the form of the published reference interface.
struct BLOWFISH_CTX
{
	uint32_t P[18];
	uint32_t S[4][256];
};

// Key schedule; the key bytes are used cyclically. keyLength must be above 0.
void Blowfish_Init(BLOWFISH_CTX* ctx, const unsigned char* key, int keyLength);
void Blowfish_Encrypt(const BLOWFISH_CTX* ctx, uint32_t* left, uint32_t* right);
void Blowfish_Decrypt(const BLOWFISH_CTX* ctx, uint32_t* left, uint32_t* right);

// ECB over whole 8-byte blocks of a buffer, in place. The firmware images take
// each block as two 32-bit halves in little-endian byte order (bytes 0..3 the
// left half, 4..7 the right half). len must be a multiple of 8.
void Blowfish_DecryptBuffer(const BLOWFISH_CTX* ctx, uint8_t* data, size_t len);
void Blowfish_EncryptBuffer(const BLOWFISH_CTX* ctx, uint8_t* data, size_t len);
