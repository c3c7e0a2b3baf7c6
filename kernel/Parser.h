#ifndef PARSER_H
#define PARSER_H

#include "Lexer.h"
#include "SyntaxTree.h"

#include <string>
#include <vector>

namespace kernel {
// One input parsed: its statements (separated by ";") and whether it ends with
// ";", which suppresses the answer.
struct ParsedInput
{
    std::vector<NodePtr> statements;
    bool endsWithSemicolon = false;
};

// Builds the syntax tree of one input; never evaluates. Throws KernelError.
//
// Operators, loosest first: ";"  "=" ":="  "/."  "->"  "&&"  relations (chained)
// "+" "-"  "*" "/" and juxtaposition  unary "-" "+"  "^"  f[...] and postfix [...].
class Parser
{
public:
    static ParsedInput parse(const std::string& input);

private:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    NodePtr assignment();
    NodePtr replacement();
    NodePtr rule();
    NodePtr conjunction();
    NodePtr relation();
    NodePtr sum();
    NodePtr product();
    NodePtr unary();
    NodePtr power();
    NodePtr postfix();
    NodePtr primary();

    const Token& peek() const { return tokens[position]; }
    bool isOperator(const char* op) const;
    bool accept(const char* op);
    void expect(const char* op);
    bool startsOperand() const;
    static NodePtr call(const char* head, int column, std::vector<NodePtr> arguments);

    std::vector<Token> tokens;
    std::size_t position = 0;
    int nesting = 0; // open brackets, parentheses and braces
};
} // namespace kernel

#endif
