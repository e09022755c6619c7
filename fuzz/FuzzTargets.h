#pragma once

#include <cstddef>
#include <cstdint>

// The three ways outside input enters Velmora, each as one function that a fuzzer (or the regression test
// over the corpus) feeds with bytes. Each returns 0; a fault shows as a crash or a sanitizer report.
namespace fuzz {

// An iCalendar file read by the event store and fetched over a week.
int icsIngest(const std::uint8_t* data, std::size_t size);
// The same, giving the number of occurrences fetched: a harness that reads nothing finds nothing either.
std::size_t icsEventCount(const std::uint8_t* data, std::size_t size);
// A date pattern typed by the user: the formatter, the day number and the panel's title.
int datePattern(const std::uint8_t* data, std::size_t size);
// A settings file as found on disk: opened, read with every typed read, and written once.
int storeFile(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
