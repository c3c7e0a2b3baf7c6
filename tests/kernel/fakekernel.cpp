// A stand-in kernel for tests: speaks the link framing on standard input and
// output, records every text it receives, and answers each value query
// ("x/.autofit") after a message packet that the program must skip.
#include "LinkProtocol.h"
#include "PacketStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// How long a kernel that floods the link goes on at most: a program that neither
// reads nor ends it must not leave it running.
constexpr std::chrono::seconds floodLimit{20};

// Writes all of data by the deadline; false when the program has gone or not
// taken the data by then.
bool writeAll(const char* data, std::size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&output, 1, static_cast<int>(left.count())) <= 0)
            return false;
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

int main()
{
    const char* modeVariable = std::getenv("FAKE_KERNEL_MODE");
    const std::string mode = modeVariable ? modeVariable : "record";
    if (mode == "exit")
        return 0;
    if (mode == "huge-packet") {
        // A head that announces a packet of 18 digits of bytes, then five times the
        // longest answer of bytes, then it waits for the end of its input.
        const Clock::time_point deadline = Clock::now() + floodLimit;
        std::string data = "4 999999999999999999\n";
        const std::string chunk(65536, 'x');
        for (std::size_t sent = 0; sent < 5 * linkprotocol::longestPacket; sent += chunk.size()) {
            data += chunk;
            if (!writeAll(data.data(), data.size(), deadline))
                return 4;
            data.clear();
        }
        char input[4096];
        while (::read(STDIN_FILENO, input, sizeof input) > 0) {
        }
        return 0;
    }
    const char* recordPath = std::getenv("FAKE_KERNEL_RECORD");
    std::ofstream record;
    if (recordPath)
        record.open(recordPath, std::ios::out | std::ios::trunc);

    if (mode == "flood") {
        // Message packets of FAKE_KERNEL_FLOOD "<bytes> <count>", one after another
        // without waiting for any input, as a kernel run wild would send them while
        // the program reads none. Writes to the record how many it sent, once done,
        // then waits for the end of its input.
        const char* flood = std::getenv("FAKE_KERNEL_FLOOD");
        std::size_t bytes = 0;
        std::size_t count = 0;
        if (!flood || std::sscanf(flood, "%zu %zu", &bytes, &count) != 2)
            return 2;
        const std::string packet =
            std::to_string(WSPacketText) + ' ' + std::to_string(bytes) + '\n' + std::string(bytes, 'x');
        // Small packets go out many to a write, or the flood would be one of system calls.
        const std::size_t perWrite = std::max<std::size_t>(1, 65536 / packet.size());
        std::string block;
        for (std::size_t i = 0; i < perWrite; ++i)
            block += packet;
        const Clock::time_point deadline = Clock::now() + floodLimit;
        std::size_t sent = 0;
        while (sent < count) {
            const std::size_t now = std::min(perWrite, count - sent);
            if (!writeAll(block.data(), now * packet.size(), deadline))
                break;
            sent += now;
        }
        if (record.is_open())
            record << sent << '\n' << std::flush;
        char input[4096];
        while (::read(STDIN_FILENO, input, sizeof input) > 0) {
        }
        return 0;
    }

    if (mode == "stubborn" || mode == "silent") {
        // Ignores "Exit" and the end of its input: only a signal ends it. A silent
        // kernel reads every text and answers none; a stubborn one reads nothing.
        if (record.is_open())
            record << ::getpid() << '\n' << std::flush;
        char chunk[4096];
        while (mode == "silent" && ::read(STDIN_FILENO, chunk, sizeof chunk) > 0) {
        }
        for (;;)
            ::pause();
    }

    // A chatty kernel's record starts with its process id, as a stubborn one's.
    if (mode == "chatty" && record.is_open())
        record << ::getpid() << '\n' << std::flush;
    kernel::PacketStream link(STDIN_FILENO, STDOUT_FILENO);
    int code = 0;
    std::string text;
    int queries = 0;
    while (link.read(&code, &text)) {
        if (record.is_open())
            record << text << '\n' << std::flush;
        if (text == "Exit")
            return 0;
        if (mode == "die-on-fit" && text.find("NonlinearModelFit") != std::string::npos)
            return 3;
        const std::string query = "/.autofit";
        if (text.size() > query.size() &&
            text.compare(text.size() - query.size(), query.size(), query) == 0) {
            ++queries;
            link.write(WSPacketText, "a message before the answer");
            // The warning of a fit that stopped short, as the kernel sends it with the first answer.
            const char* warning = std::getenv("FAKE_KERNEL_WARNING");
            if (warning && queries == 1)
                link.write(WSPacketText, warning);
            if (mode == "talkative")
                link.write(WSPacketText,
                           "column 7: note: the solver log reads: error: none, then: warning: none");
            if (mode == "chatty") {
                // Messages every 50 ms and never an answer, until the program sends
                // something again (its "Exit").
                pollfd input{STDIN_FILENO, POLLIN, 0};
                while (::poll(&input, 1, 50) == 0)
                    if (!link.write(WSPacketText, "still working"))
                        return 5;
                continue;
            }
            if (mode == "bad-frame") {
                // A head whose byte count is no number of ours, then answers as usual.
                const char head[] = "4 -1\n";
                if (::write(STDOUT_FILENO, head, sizeof head - 1) < 0)
                    return 4;
            }
            // Answers 1.25, 2.25, 3.25, ... so that a test can tell them apart.
            const std::string answer = mode == "garbage" ? "$Failed" : std::to_string(queries) + ".25";
            link.write(WSPacketReturnText, answer);
        }
    }
    return 0;
}
