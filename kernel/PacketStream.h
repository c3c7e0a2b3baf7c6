#ifndef PACKETSTREAM_H
#define PACKETSTREAM_H

#include <string>

namespace kernel {
// The kernel's side of the link framing: one packet is "<code> <byte count>\n"
// followed by that many bytes (the link's protocol, LinkProtocol.h).
class PacketStream
{
public:
    PacketStream(int inputFd, int outputFd) : input(inputFd), output(outputFd) {}

    // False at the end of the input or when it is not in our framing.
    bool read(int* code, std::string* text);
    // False when the other side has gone.
    bool write(int code, const std::string& text);

private:
    bool fill();

    int input;
    int output;
    std::string buffer;
    bool ended = false;
};
} // namespace kernel

#endif
