// A stand-in kernel for tests: speaks the link framing on standard input and
// output, records every text it receives, and answers each value query
// ("x/.autofit") after a message packet that the program must skip.
#include "LinkProtocol.h"
#include "PacketStream.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <poll.h>
#include <unistd.h>

int main()
{
    const char* modeVariable = std::getenv("FAKE_KERNEL_MODE");
    const std::string mode = modeVariable ? modeVariable : "record";
    if (mode == "exit")
        return 0;
    if (mode == "huge-packet") {
        // A head that announces a packet of 18 digits of bytes, then five times the
        // longest answer of bytes, then it waits for the end of its input.
        std::string data = "4 999999999999999999\n";
        const std::string chunk(65536, 'x');
        for (std::size_t sent = 0; sent < 5 * linkprotocol::longestPacket; sent += chunk.size()) {
            data += chunk;
            for (std::size_t written = 0; written < data.size();) {
                const ssize_t n = ::write(STDOUT_FILENO, data.data() + written, data.size() - written);
                if (n <= 0)
                    return 4;
                written += static_cast<std::size_t>(n);
            }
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
