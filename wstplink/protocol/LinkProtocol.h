#ifndef LINKPROTOCOL_H
#define LINKPROTOCOL_H

// What the link library and the kernel agree on, written once: both include this
// header and nothing of each other.
//
// Framing on the wire: one packet = "<code> <byte count>\n" followed by that many
// bytes. Towards the kernel the code is WSPacketEnterText and the bytes are the
// text; from the kernel the code is one of the packet codes below.
//
// Message packets (WSPacketText) of our kernel read "column N: <kind>: <text>", or
// "<kind>: <text>" for an input without a place. An "error" means the input was
// not carried out; a "warning" of a fit, that it stopped before it converged and
// gave the best point it found; a "note" only informs.

// Packet codes returned by WSNextPacket. 0 means error, end of stream or no link.
enum WSPacketCode
{
    WSPacketNone = 0,
    WSPacketText = 2,       // a message of the kernel (warning or error), to be dropped or shown
    WSPacketReturnText = 4, // the answer to an input, as text
    WSPacketEnterText = 16  // an input text (program to kernel)
};

#ifdef __cplusplus
#include <cstddef>

namespace linkprotocol {
// A packet head longer than this is not ours: the stream is treated as broken.
constexpr std::size_t longestHead = 32;
// Bytes of one packet either way: the kernel's longest answer (a fitted value
// needs about twenty; the kernel cuts its messages to it). A side that meets a
// head announcing more ends the link rather than buffer whatever a broken peer
// keeps sending.
constexpr std::size_t longestPacket = 16 * 1024 * 1024;
} // namespace linkprotocol
#endif

#endif
