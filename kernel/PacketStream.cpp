/*
 * Frames packets over two file descriptors. Each packet is a head "code length" and a newline,
 * followed by exactly length bytes. fill() appends raw input to buffer until end of input sets
 * ended. read() takes one complete packet from the front of buffer. write() sends a whole packet
 * in one loop.
 */
#include "PacketStream.h"

#include "LinkProtocol.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace kernel {

bool PacketStream::fill()
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(input, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means end of input, and a failed read is treated the same way; either one
        // makes every later fill fail.
        if (n <= 0) {
            ended = true;
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

bool PacketStream::read(int* code, std::string* text)
{
    std::size_t newline;
    while ((newline = buffer.find('\n')) == std::string::npos) {
        // A head still without a newline after longestHead bytes cannot be a valid head, so the
        // read ends instead of buffering more.
        if (buffer.size() > linkprotocol::longestHead || ended || !fill())
            return false;
    }
    unsigned long length = 0;
    // An input longer than the longest packet is no text of the program's: the
    // link ends rather than buffering whatever length a head announces.
    if (newline > linkprotocol::longestHead || std::sscanf(buffer.c_str(), "%d %lu", code, &length) != 2 ||
        length > linkprotocol::longestPacket)
        return false;
    // Waits until the whole body is buffered, because the body may arrive in several reads.
    while (buffer.size() - newline - 1 < length)
        if (ended || !fill())
            return false;
    *text = buffer.substr(newline + 1, length);
    // Removes the head and the body, so the next packet starts at the front of buffer.
    buffer.erase(0, newline + 1 + length);
    return true;
}

bool PacketStream::write(int code, const std::string& text)
{
    const std::string packet = std::to_string(code) + ' ' + std::to_string(text.size()) + '\n' + text;
    const char* data = packet.data();
    std::size_t size = packet.size();
    // write may send fewer bytes than asked; the loop resends the rest from the first unsent byte.
    while (size > 0) {
        const ssize_t n = ::write(output, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace kernel
