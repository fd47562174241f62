// The settable clock and the seeded 15-bit random source.
#include <chrono>
#include <cstdint>
#include <ctime>

#include "host/control.h"

namespace {
bool fixed = false;
long long fixed_ms = 0;  // milliseconds since 1970-01-01, local
uint32_t rand_state = 1;
const auto process_start = std::chrono::steady_clock::now();
long long advanced_ms = 0;

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

host_time from_ms(long long ms) {
  long long days = ms / 86400000;
  long long rem = ms % 86400000;
  if (rem < 0) {
    rem += 86400000;
    days--;
  }
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  int d = (int)(doy - (153 * mp + 2) / 5 + 1);
  int m = (int)(mp < 10 ? mp + 3 : mp - 9);
  host_time t;
  t.year = (int)(y + (m <= 2));
  t.month = m;
  t.day = d;
  t.hour = (int)(rem / 3600000);
  t.minute = (int)(rem / 60000 % 60);
  t.second = (int)(rem / 1000 % 60);
  t.millis = (int)(rem % 1000);
  return t;
}

void reset_clock() {
  fixed = false;
  fixed_ms = 0;
  advanced_ms = 0;
  rand_state = 1;
}

struct clock_reset_reg {
  clock_reset_reg() { host_on_reset(reset_clock); }
} clock_reset_reg_instance;
}  // namespace

void host_clock_set(const host_time& t) {
  fixed = true;
  fixed_ms = days_from_civil(t.year, t.month, t.day) * 86400000LL + t.hour * 3600000LL + t.minute * 60000LL +
             t.second * 1000LL + t.millis;
}

void host_clock_advance_ms(long long ms) {
  if (fixed) fixed_ms += ms;
  else advanced_ms += ms;
}

host_time host_clock_now() {
  if (fixed) return from_ms(fixed_ms);
  std::time_t now = std::time(nullptr);
  std::tm tmv;
#if defined(_WIN32)
  localtime_s(&tmv, &now);
#else
  localtime_r(&now, &tmv);
#endif
  host_time t{tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec, 0};
  if (advanced_ms) {
    long long ms = days_from_civil(t.year, t.month, t.day) * 86400000LL + t.hour * 3600000LL +
                   t.minute * 60000LL + t.second * 1000LL + advanced_ms;
    return from_ms(ms);
  }
  return t;
}

double host_clock_seconds() {
  if (fixed) return (double)fixed_ms / 1000.0;
  auto d = std::chrono::steady_clock::now() - process_start;
  return std::chrono::duration<double>(d).count() + (double)advanced_ms / 1000.0;
}

// The linear congruential generator of the host's C library: 15-bit results.
void host_srand(unsigned seed) { rand_state = seed; }

int host_rand() {
  rand_state = rand_state * 214013u + 2531011u;
  return (int)((rand_state >> 16) & 0x7FFF);
}
