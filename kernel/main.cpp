// brantolkernel: the computer-algebra kernel of Brantol's automatic fitting.
// Started by the link library with the link on standard input and output; reads
// input texts, evaluates them and answers; messages also go to standard error.
#include "Evaluator.h"
#include "ModelFunctions.h"
#include "PacketStream.h"

#include "LinkProtocol.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace {
// The data folder of the application folder the kernel is installed in.
QString dataFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return QStringLiteral("data");
    return QString::fromStdString((executable.parent_path() / "data").string());
}
} // namespace

int main(int, char**)
{
    // A program that closed the link must not kill us in the middle of a write.
    std::signal(SIGPIPE, SIG_IGN);

    kernel::Evaluator evaluator;
    const kernel::ModelFunctions model(dataFolder());
    model.addTo(&evaluator);

    kernel::PacketStream link(STDIN_FILENO, STDOUT_FILENO);
    int code = 0;
    std::string text;
    while (link.read(&code, &text)) {
        if (code != WSPacketEnterText) {
            const std::string message =
                "packet " + std::to_string(code) + " is not an input text and is ignored";
            std::cerr << "brantolkernel: " << message << '\n';
            link.write(WSPacketText, message);
            continue;
        }
        const kernel::Evaluator::Answer answer = evaluator.evaluateInput(text);
        for (const std::string& message : answer.messages) {
            std::cerr << "brantolkernel: " << message << "\n  in: " << text.substr(0, 200) << '\n';
            // No packet may be longer than the link's longest: the link ends at a
            // longer one. A message quotes the input at most, so this cut is a safeguard.
            if (!link.write(WSPacketText, message.substr(0, linkprotocol::longestPacket)))
                return 1;
        }
        if (answer.hasValue && !link.write(WSPacketReturnText, answer.text))
            return 1;
        if (answer.exit)
            return 0;
    }
    return 0;
}
