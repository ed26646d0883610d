/* The plain C baseline the batch is measured against: reads rows of six
 * comma-separated values (after one column-name row) with strtod, computes the
 * height in double with sin, tan and sqrt, and prints each row with "%.1f".
 *
 * Usage: reference_batch FILE > OUT */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

static double Height(const double v[6]) {
  const double t1 = v[2] * kRadiansPerDegree, t2 = v[3] * kRadiansPerDegree;
  const double tan1 = tan(v[4] * kRadiansPerDegree), tan2 = tan(v[5] * kRadiansPerDegree);
  const double denominator = 1.0 / (tan1 * tan1) + 1.0 / (tan2 * tan2) + 2.0 * sin(t1 + t2) / (tan1 * tan2);
  return sqrt((v[0] * v[0] + v[1] * v[1]) / denominator);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: reference_batch FILE\n");
    return 2;
  }
  FILE* in = fopen(argv[1], "r");
  if (in == NULL) {
    perror(argv[1]);
    return 2;
  }
  char line[4096];
  int first = 1;
  while (fgets(line, sizeof line, in) != NULL) {
    line[strcspn(line, "\r\n")] = '\0';
    if (first) {
      printf("%s,outcome,answer,note\n", line);
      first = 0;
      continue;
    }
    double v[6];
    char* at = line;
    for (int i = 0; i < 6; ++i) {
      v[i] = strtod(at, &at);
      if (*at == ',') ++at;
    }
    printf("%s,ok,%.1f,\n", line, Height(v));
  }
  fclose(in);
  return 0;
}
