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
    // A constraint of a fit as the program puts it into a fit command's constraint
    // list, judged alone: exactly one relation ("a3-da3>=2.7", "0<=k<=1000") or
    // relations joined by "&&", and nothing before or after it. A text that passes
    // cannot end the list or the command it stands in, since every comment, string
    // and bracket in it is closed within it. Throws KernelError with the column.
    static NodePtr parseConstraint(const std::string& input);
    // A relation, or relations joined by "&&": what a fit takes as a constraint.
    static bool isConstraint(const Node& node);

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
