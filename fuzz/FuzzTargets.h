#pragma once

#include <cstddef>
#include <cstdint>

// The four ways outside input enters Velmora, each as one function that a fuzzer (or the regression test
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
// What a subscription's server answers (status line, header lines, body), as fetched, decoded, parsed and
// kept in the cache, and read back from the cache by the next input's subscription.
int subscriptionAnswer(const std::uint8_t* data, std::size_t size);
// The same, giving the number of occurrences of the calendar the subscription holds after it, in the week
// from 5 November 2016.
std::size_t subscriptionEventCount(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
