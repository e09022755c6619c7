/*
 * Takes a response body in pieces and builds the decoded text in memory, stopping at a size limit.
 * The encoding is settled once, when the decoder is made: a plain body is appended as it comes, a
 * compressed one goes through a zlib stream kept from one piece to the next. The first failure is
 * final, as its text makes later feeding and finishing return false. Finishing must follow the
 * last piece, since only then can a truncated stream be told from one still arriving.
 */
#include "BodyDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace platform {

// Lives on the heap so that its address stays put, as zlib's state points back to the z_stream it
// was initialised with. The end call is made only if initialisation succeeded.
struct BodyDecoder::Stream {
    z_stream zlib {};
    bool started = false;
    bool ended = false;
    ~Stream()
    {
        if (started)
            inflateEnd(&zlib);
    }
};

namespace {

    std::string lowerTrimmed(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return lower;
    }

    std::string mebibytes(long long limit) { return std::to_string(limit / (1024 * 1024)) + " MiB"; }

    // deflate is zlib's format by the standard, raw deflate by some servers' habit: the first two bytes
    // of a zlib stream tell it apart.
    int windowBitsFor(const std::string& encoding, std::string_view first)
    {
        if (encoding == "gzip" || encoding == "x-gzip")
            return 16 + MAX_WBITS;
        // A zlib header has 8 in its low four bits and, read as a big-endian number, is a multiple
        // of 31: 0x78 0x9C is 30876, or 31 * 996. Negative window bits tell zlib to expect no
        // header.
        const bool zlibHeader = first.size() >= 2 && (static_cast<unsigned char>(first[0]) & 0x0F) == Z_DEFLATED
            && ((static_cast<unsigned char>(first[0]) << 8) + static_cast<unsigned char>(first[1])) % 31 == 0;
        return zlibHeader ? MAX_WBITS : -MAX_WBITS;
    }

} // namespace

std::unique_ptr<BodyDecoder> BodyDecoder::forEncoding(std::string_view encoding, long long limit, std::string& problem)
{
    std::string name = lowerTrimmed(encoding);
    // An empty name stands for no compression, and the constructor then makes no stream. A list
    // such as "gzip, deflate" matches no name and is refused.
    if (name.empty() || name == "identity")
        name.clear();
    else if (name != "gzip" && name != "x-gzip" && name != "deflate") {
        problem = "compressed as \"" + name.substr(0, 32) + "\", which is not read";
        return nullptr;
    }
    return std::unique_ptr<BodyDecoder>(new BodyDecoder(std::move(name), limit));
}

BodyDecoder::BodyDecoder(std::string encoding, long long limit)
    : encoding_(std::move(encoding))
    , limit_(limit)
{
    if (!encoding_.empty())
        stream_ = std::make_unique<Stream>();
}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::fail(std::string problem)
{
    problem_ = std::move(problem);
    // Clearing alone would keep the memory, which may be close to the limit.
    body_.clear();
    body_.shrink_to_fit();
    return false;
}

bool BodyDecoder::feed(std::string_view bytes)
{
    if (!problem_.empty())
        return false;
    if (stream_)
        return inflate(bytes);
    if (static_cast<long long>(body_.size() + bytes.size()) > limit_)
        return fail("larger than " + mebibytes(limit_));
    body_.append(bytes);
    return true;
}

bool BodyDecoder::inflate(std::string_view bytes)
{
    z_stream& zlib = stream_->zlib;
    if (!stream_->started) {
        if (bytes.empty())
            return true;
        // Set up only at the first bytes, because the format of deflate is chosen by looking at
        // them.
        if (inflateInit2(&zlib, windowBitsFor(encoding_, bytes)) != Z_OK)
            return fail("cannot decompress the " + encoding_ + " body");
        stream_->started = true;
    }
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zlib.avail_in = static_cast<uInt>(bytes.size());
    char out[65536];
    do {
        // Members of a gzip stream may follow one another; anything after the last is no body.
        if (stream_->ended) {
            if (zlib.avail_in == 0)
                break;
            if (encoding_ == "deflate" || inflateReset(&zlib) != Z_OK)
                return fail("damaged " + encoding_ + " body");
            stream_->ended = false;
        }
        zlib.next_out = reinterpret_cast<Bytef*>(out);
        zlib.avail_out = sizeof out;
        const int status = ::inflate(&zlib, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return fail("damaged " + encoding_ + " body");
        const std::size_t produced = sizeof out - zlib.avail_out;
        // Checked after each buffer of at most 64 KiB, before appending, so the body never grows
        // past the limit however far the input expands.
        if (static_cast<long long>(body_.size() + produced) > limit_)
            return fail("larger than " + mebibytes(limit_) + " once decompressed");
        body_.append(out, produced);
        stream_->ended = status == Z_STREAM_END;
        // No progress was possible: the input is used up and the stream waits for the next piece.
        if (status == Z_BUF_ERROR)
            break;
        // Output that filled the buffer may have more behind it.
    } while (zlib.avail_in > 0 || zlib.avail_out == 0);
    return true;
}

bool BodyDecoder::finish()
{
    if (!problem_.empty())
        return false;
    // A compressed body that stopped in the middle of its stream was cut short.
    if (stream_ && stream_->started && !stream_->ended)
        return fail("damaged " + encoding_ + " body");
    return true;
}

} // namespace platform
