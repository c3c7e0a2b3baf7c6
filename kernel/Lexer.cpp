/*
 * Turns one input text into a flat list of tokens for the parser, each carrying its 1-based column
 * so that an error can point at its place. A single left-to-right scan picks the kind of each
 * token from its first character: a digit, or a dot before a digit, begins a number; a letter or $
 * begins a symbol; a double quote begins a string; anything else must match an operator.
 * Whitespace and comments are skipped, and every returned list ends with an End token.
 */
#include "Lexer.h"

#include "SyntaxTree.h"

#include <cctype>
#include <cstdlib>

namespace kernel {
namespace {
bool startsSymbol(char c)
{
    // The character goes through unsigned char because passing a negative char value to the
    // <cctype> functions is undefined.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '$';
}

bool continuesSymbol(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$';
}
} // namespace

std::vector<Token> tokenize(const std::string& input)
{
    // Longest operators first, so that ":=" is not read as ":" and "=".
    static const char* const operators[] = {":=", "/.", "->", "<=", ">=", "==", "&&", "+", "-", "*", "/", "^",
                                            "=",  "<",  ">",  ";",  ",",  "(",  ")",  "[", "]", "{", "}"};
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = input.size();
    while (i < n) {
        const char c = input[i];
        const int column = static_cast<int>(i) + 1;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Nested comments keep a depth count: in "(* a (* b *) c *)" the depth goes 1, 2, 1, 0,
        // and scanning resumes just after the last "*)".
        if (input.compare(i, 2, "(*") == 0) {
            int depth = 0;
            do {
                if (input.compare(i, 2, "(*") == 0) {
                    ++depth;
                    i += 2;
                } else if (input.compare(i, 2, "*)") == 0) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < n);
            // Input that ends while the depth is still above zero is an unclosed comment, reported
            // at the column where the outermost comment began.
            if (depth > 0)
                throw KernelError{column, "comment not closed by \"*)\""};
            continue;
        }
        Token token;
        token.column = column;
        // A dot starts a number only when a digit follows, so ".5" is a number, while a lone "."
        // reaches the operator search, matches nothing there and ends in the unexpected-character
        // error.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(input[i + 1])))) {
            std::size_t end = i;
            while (end < n && std::isdigit(static_cast<unsigned char>(input[end])))
                ++end;
            if (end < n && input[end] == '.') {
                ++end;
                while (end < n && std::isdigit(static_cast<unsigned char>(input[end])))
                    ++end;
            }
            // digits is the text that strtod reads, while token.text keeps the number as the user
            // wrote it.
            std::string digits = input.substr(i, end - i);
            // Scientific notation of the kernel language: mantissa*^exponent.
            if (input.compare(end, 2, "*^") == 0) {
                std::size_t e = end + 2;
                if (e < n && (input[e] == '-' || input[e] == '+'))
                    ++e;
                const std::size_t digitsStart = e;
                while (e < n && std::isdigit(static_cast<unsigned char>(input[e])))
                    ++e;
                // The exponent is taken only when at least one digit follows "*^" and its optional
                // sign: "1.5*^-3" gives digits "1.5e-3" and number 0.0015. Otherwise end stays
                // before "*^", which is then read as the operators "*" and "^".
                if (e > digitsStart) {
                    digits += 'e' + input.substr(end + 2, e - end - 2);
                    end = e;
                }
            }
            token.kind = Token::Number;
            token.text = input.substr(i, end - i);
            token.number = std::strtod(digits.c_str(), nullptr);
            i = end;
        } else if (startsSymbol(c)) {
            std::size_t end = i + 1;
            while (end < n && continuesSymbol(input[end]))
                ++end;
            token.text = input.substr(i, end - i);
            token.kind = Token::Symbol;
            // An underscore right after the name turns the token into a pattern such as x_, and
            // the token text leaves the underscore out.
            if (end < n && input[end] == '_') {
                token.kind = Token::Pattern;
                ++end;
            }
            i = end;
        } else if (c == '"') {
            std::string text;
            std::size_t j = i + 1;
            while (j < n && input[j] != '"') {
                // A backslash makes the next character literal, so \" puts a quote into the string
                // without ending it, and \n yields a plain n; no other escapes are translated.
                if (input[j] == '\\' && j + 1 < n)
                    ++j;
                text += input[j++];
            }
            // Running out of input before the closing quote is an error at the opening quote's
            // column.
            if (j >= n)
                throw KernelError{column, "string not closed by a double quote"};
            token.kind = Token::String;
            token.text = text;
            i = j + 1;
        } else {
            bool found = false;
            for (const char* op : operators) {
                const std::string o(op);
                if (input.compare(i, o.size(), o) == 0) {
                    token.kind = Token::Operator;
                    token.text = o;
                    i += o.size();
                    found = true;
                    break;
                }
            }
            if (!found)
                throw KernelError{column, std::string("unexpected character '") + c + "'"};
        }
        tokens.push_back(token);
    }
    Token end;
    end.kind = Token::End;
    // The End token sits one column past the last character, so an error found at the end of the
    // input points just after it.
    end.column = static_cast<int>(n) + 1;
    tokens.push_back(end);
    return tokens;
}
} // namespace kernel
