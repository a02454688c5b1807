// SPDX-License-Identifier: Apache-2.0
/* The floor of the performance budget: the least a registration tool must do.
 * Reads a 32-byte key file, derives the key pair and signs a 121-byte message
 * with libsodium, and prints both as hex. Statically linked like the tool. */
#include <fcntl.h>
#include <sodium.h>
#include <string.h>
#include <unistd.h>

static void hex(char* out, const unsigned char* in, size_t n) {
  static const char digits[] = "0123456789abcdef";
  for (size_t i = 0; i < n; i++) {
    out[2 * i] = digits[in[i] >> 4];
    out[2 * i + 1] = digits[in[i] & 15];
  }
}

int main(int argc, char** argv) {
  unsigned char seed[33], pk[32], sk[64], sig[64], message[121] = "VESKA_NODE_REG_V1";
  char line[2 + 128 + 1];
  if (argc < 2 || sodium_init() < 0) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0 || read(fd, seed, sizeof seed) != 32) return 1;
  close(fd);
  crypto_sign_seed_keypair(pk, sk, seed);
  memcpy(message + 81, pk, 32);
  crypto_sign_detached(sig, NULL, message, sizeof message, sk);
  sodium_memzero(seed, sizeof seed);
  sodium_memzero(sk, sizeof sk);
  line[0] = '0';
  line[1] = 'x';
  hex(line + 2, pk, 32);
  line[66] = '\n';
  if (write(1, line, 67) != 67) return 1;
  hex(line + 2, sig, 64);
  line[130] = '\n';
  if (write(1, line, 131) != 131) return 1;
  return 0;
}
