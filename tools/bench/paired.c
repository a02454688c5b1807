// SPDX-License-Identifier: Apache-2.0
/* Paired wall-time comparison of two commands: runs A and B alternately, N
 * times each, so that the machine's drift hits both alike, and prints the
 * median of the N per-pair ratios B/A, and each one's median wall time, peak
 * resident memory and minor page faults (from wait4's rusage).
 *   paired N A-PROGRAM [ARG...] -- B-PROGRAM [ARG...]
 * Standard output and error of both go to /dev/null. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

struct run {
  double ms;
  long rss_kb;
  long minor_faults;
};

static struct run run_once(char** argv, posix_spawn_file_actions_t* quiet) {
  struct timespec start, end;
  struct rusage usage;
  pid_t pid;
  int status;
  clock_gettime(CLOCK_MONOTONIC, &start);
  if (posix_spawn(&pid, argv[0], quiet, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  wait4(pid, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  struct run r = {(double)(end.tv_sec - start.tv_sec) * 1e3 +
                      (double)(end.tv_nsec - start.tv_nsec) / 1e6,
                  usage.ru_maxrss, usage.ru_minflt};
  return r;
}

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int n) {
  qsort(values, (size_t)n, sizeof *values, by_value);
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: paired N A [ARG...] -- B [ARG...]\n");
    return 2;
  }
  const int n = atoi(argv[1]);
  char** a = argv + 2;
  char** b = NULL;
  for (int i = 2; i < argc; i++) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      b = argv + i + 1;
      break;
    }
  }
  if (n < 1 || b == NULL || *b == NULL) return 2;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

  double* ratios = malloc(sizeof(double) * (size_t)n);
  double* a_ms = malloc(sizeof(double) * (size_t)n);
  double* b_ms = malloc(sizeof(double) * (size_t)n);
  double* a_rss = malloc(sizeof(double) * (size_t)n);
  double* b_rss = malloc(sizeof(double) * (size_t)n);
  double* a_faults = malloc(sizeof(double) * (size_t)n);
  double* b_faults = malloc(sizeof(double) * (size_t)n);
  for (int i = 0; i < n; i++) {
    const struct run ra = run_once(a, &quiet);
    const struct run rb = run_once(b, &quiet);
    a_ms[i] = ra.ms;
    b_ms[i] = rb.ms;
    ratios[i] = rb.ms / ra.ms;
    a_rss[i] = (double)ra.rss_kb;
    b_rss[i] = (double)rb.rss_kb;
    a_faults[i] = (double)ra.minor_faults;
    b_faults[i] = (double)rb.minor_faults;
  }
  printf(
      "ratio %.3f a_ms %.3f b_ms %.3f a_rss_kb %.0f b_rss_kb %.0f a_faults %.0f "
      "b_faults %.0f\n",
      median(ratios, n), median(a_ms, n), median(b_ms, n), median(a_rss, n),
      median(b_rss, n), median(a_faults, n), median(b_faults, n));
  return 0;
}
