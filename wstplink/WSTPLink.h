#ifndef WSTPLINK_H
#define WSTPLINK_H

// The link library through which the program drives a computer-algebra kernel.
//
// A link is a child process (the kernel) connected to its standard input and
// output. Texts go out as packets made of a head, string arguments and an end
// mark; answers come back as packets whose code says what they are. Every call
// on a null link does nothing and returns 0.
//
// The framing, the packet codes and the longest packet are the link's protocol
// (protocol/LinkProtocol.h), which the kernel in kernel/ speaks as well. The
// packets from the kernel that the program has not read yet hold together at most
// one longest packet: a head that announces more than the longest packet, or more
// than the unread packets leave room for, ends the link. Once the packets before
// it are read, WSNextPacket returns 0.

#include "LinkProtocol.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define WSTPLINK_API __attribute__((visibility("default")))
#else
#define WSTPLINK_API
#endif

typedef struct WSEnvironment* WSENV;
typedef struct WSLinkState* WSLINK;

// Link error codes written by WSOpenString.
enum WSErrorCode
{
    WSErrorNone = 0,
    WSErrorLaunchText = 1,   // the launch text is not exactly `-linkname "<command>" -linklaunch`
    WSErrorLaunchFailed = 2, // the kernel could not be started
    WSErrorMemory = 3
};

// The environment of all links; parameters is unused and may be null.
WSTPLINK_API WSENV WSInitialize(void* parameters);
WSTPLINK_API void WSDeinitialize(WSENV env);

// Parses `-linkname "<kernel path> <options>" -linklaunch` and starts the kernel
// as a child process (never through a shell). Null on failure, with *error set.
// A launch text with a second "-linkname" or any word besides these is refused:
// quotes inside the kernel path would otherwise choose another program to start.
WSTPLINK_API WSLINK WSOpenString(WSENV env, const char* launchText, int* error);
WSTPLINK_API int WSActivate(WSLINK link);

// Building and sending a packet.
WSTPLINK_API int WSPutFunction(WSLINK link, const char* head, int argumentCount);
WSTPLINK_API int WSPutString(WSLINK link, const char* text);
WSTPLINK_API int WSEndPacket(WSLINK link);
WSTPLINK_API int WSFlush(WSLINK link);

// Reading packets. WSNextPacket waits for the next packet and returns its code.
WSTPLINK_API int WSNextPacket(WSLINK link);
WSTPLINK_API int WSNewPacket(WSLINK link);
// The text of the current packet, owned by the link until WSReleaseString.
WSTPLINK_API int WSGetString(WSLINK link, const char** text);
WSTPLINK_API void WSReleaseString(WSLINK link, const char* text);

// Closes the link and reaps the kernel (terminating it when it does not end by itself).
// The kernel runs in a process group of its own; whatever of that group still runs
// then is ended too, as it is when a wait runs past its bound (WSSetTimeout).
WSTPLINK_API void WSClose(WSLINK link);

// Beyond the standard calls: a bound on every wait of the link. WSNextPacket waits
// at most `milliseconds` for a packet and WSFlush at most that long for the kernel
// to take the text; a kernel that lets the bound pass is killed, and from then on
// every call on the link returns 0 at once. 0 (the default) waits without bound.
WSTPLINK_API int WSSetTimeout(WSLINK link, int milliseconds);
// 1 when a wait of the link ran past its bound (WSSetTimeout), else 0.
WSTPLINK_API int WSTimedOut(WSLINK link);

#ifdef __cplusplus
}
#endif

#endif
