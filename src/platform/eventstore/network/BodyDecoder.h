#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The body of an answer as it arrives, undone from the one Content-Encoding it came in (none, gzip or
// deflate), and never more than a limit once decoded: a small compressed body may stand for gigabytes.
class BodyDecoder {
public:
    // None for an encoding that is not read, with what to say in problem.
    static std::unique_ptr<BodyDecoder> forEncoding(std::string_view encoding, long long limit, std::string& problem);
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // Decodes the next bytes onto the body. False once the body is over the limit or damaged: problem() says
    // which, and nothing more is taken.
    bool feed(std::string_view bytes);
    // Whether the body ended where its encoding says it ends; false (with the problem) for one cut short.
    bool finish();

    std::string& body() { return body_; }
    const std::string& problem() const { return problem_; }

private:
    struct Stream;
    BodyDecoder(std::string encoding, long long limit);
    bool fail(std::string problem);
    bool inflate(std::string_view bytes);

    std::string encoding_;
    long long limit_;
    std::string body_;
    std::string problem_;
    std::unique_ptr<Stream> stream_;
};

} // namespace platform
