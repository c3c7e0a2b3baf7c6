#ifndef LEXER_H
#define LEXER_H

#include <string>
#include <vector>

namespace kernel {
struct Token
{
    enum Kind
    {
        Number,
        Symbol,
        Pattern,
        String,
        Operator,
        End
    };
    Kind kind = End;
    std::string text; // the name, string contents, operator or number as written
    double number = 0.0;
    int column = 0; // 1-based
};

// Splits one input text into tokens; comments (* ... *) are dropped, nested ones too.
// Throws KernelError on a character or construct that the language does not know.
std::vector<Token> tokenize(const std::string& input);
} // namespace kernel

#endif
