/*
 * Recursive-descent parser with one method per precedence level, from assignment() down to
 * primary(). Each level calls the next tighter level for its operands. Operator nodes are built by
 * call() as Call nodes with a symbol head. measure() gives every built node a depth one above its
 * deepest child or head and refuses trees that are too deep. The nesting counter separately bounds
 * the parser's own recursion: right-associative operators and brackets raise it, and it is checked
 * before each operand in primary().
 */
#include "Parser.h"

#include "Language.h"

#include <algorithm>

namespace kernel {
namespace {
// Deeper nesting than this, of the parser's own recursion or of the tree it
// builds, is refused rather than risking the stack: of the parser, and of
// everything that walks the tree later (a sum of many terms is a deep tree).
constexpr int maxNesting = limits::depth;

// Sets the depth of a node made of children (and a head) and refuses one too deep.
void measure(Node& node)
{
    // The head counts as a child here, so f[x] is as deep as the deeper of f and x, plus one.
    int below = node.head ? node.head->depth : 0;
    for (const NodePtr& child : node.children)
        below = std::max(below, child->depth);
    node.depth = below + 1;
    if (node.depth > maxNesting)
        throw KernelError{node.column, "expression nested too deeply (more than " +
                                           std::to_string(maxNesting) +
                                           " levels; a sum of that many terms counts as deep)"};
}
} // namespace

ParsedInput Parser::parse(const std::string& input)
{
    Parser parser(tokenize(input));
    ParsedInput result;
    // Empty input gives no statements, with endsWithSemicolon false.
    if (parser.peek().kind == Token::End)
        return result;
    for (;;) {
        result.statements.push_back(parser.assignment());
        // A ";" followed by more input continues the loop; "a;;" then fails in primary() on the
        // second ";".
        if (parser.accept(";")) {
            if (parser.peek().kind == Token::End) {
                result.endsWithSemicolon = true;
                break;
            }
            continue;
        }
        // Anything but ";" after a complete statement is an error; for "a)" it names ")".
        if (parser.peek().kind != Token::End)
            throw KernelError{parser.peek().column, "unexpected \"" + parser.peek().text + "\""};
        break;
    }
    return result;
}

NodePtr Parser::parseConstraint(const std::string& input)
{
    Parser parser(tokenize(input));
    if (parser.peek().kind == Token::End)
        throw KernelError{parser.peek().column, "the condition is empty"};
    // Parsed as the parser parses an element of a list: the constraint list is
    // where it will stand.
    NodePtr node = parser.assignment();
    if (parser.peek().kind != Token::End)
        throw KernelError{parser.peek().column,
                          "unexpected \"" + parser.peek().text + "\" after a complete condition"};
    // The parse itself accepts any expression, so "a=1" parses as Set and is refused only here.
    if (!isConstraint(*node))
        throw KernelError{node->column, "a condition must be a relation such as a3-da3>=2.7 or 0<=k<=1000, "
                                        "or relations joined by &&"};
    return node;
}

bool Parser::isConstraint(const Node& node)
{
    // Compare nodes come only from relation(), which makes one only when there is at least one
    // relation operator.
    if (node.kind == Node::Compare)
        return true;
    if (!node.isCallOf("And"))
        return false;
    for (const NodePtr& term : node.children)
        if (!isConstraint(*term))
            return false;
    return true;
}

bool Parser::isOperator(const char* op) const
{
    return peek().kind == Token::Operator && peek().text == op;
}

bool Parser::accept(const char* op)
{
    if (!isOperator(op))
        return false;
    ++position;
    return true;
}

void Parser::expect(const char* op)
{
    if (!accept(op)) {
        const std::string found =
            peek().kind == Token::End ? "the end of the input" : "\"" + peek().text + "\"";
        throw KernelError{peek().column, std::string("expected \"") + op + "\" but found " + found};
    }
}

bool Parser::startsOperand() const
{
    const Token& t = peek();
    // "-" and "+" are not included, so "a -b" stays a subtraction rather than becoming a
    // juxtaposed product.
    return t.kind == Token::Number || t.kind == Token::Symbol || t.kind == Token::Pattern ||
           t.kind == Token::String || (t.kind == Token::Operator && (t.text == "(" || t.text == "{"));
}

NodePtr Parser::call(const char* head, int column, std::vector<NodePtr> arguments)
{
    auto node = std::make_shared<Node>();
    node->kind = Node::Call;
    node->column = column;
    node->head = std::make_shared<Node>();
    node->head->kind = Node::Symbol;
    node->head->text = head;
    node->head->column = column;
    node->children = std::move(arguments);
    measure(*node);
    return node;
}

NodePtr Parser::assignment()
{
    NodePtr left = replacement();
    const int column = peek().column;
    // Recursing into assignment() makes it right-associative: a=b=c becomes Set[a, Set[b, c]].
    const bool immediate = isOperator("=");
    if (!immediate && !isOperator(":="))
        return left;
    ++position;
    if (++nesting > maxNesting)
        throw KernelError{column, "expression nested too deeply"};
    NodePtr right = assignment();
    --nesting;
    return call(immediate ? "Set" : "SetDelayed", column, {left, right});
}

NodePtr Parser::replacement()
{
    NodePtr left = rule();
    // The loop makes it left-associative: a/.r/.s becomes ReplaceAll[ReplaceAll[a, r], s].
    while (isOperator("/.")) {
        const int column = peek().column;
        ++position;
        left = call("ReplaceAll", column, {left, rule()});
    }
    return left;
}

NodePtr Parser::rule()
{
    NodePtr left = conjunction();
    const int column = peek().column;
    if (!accept("->"))
        return left;
    if (++nesting > maxNesting)
        throw KernelError{column, "expression nested too deeply"};
    // Right-associative: a->b->c becomes Rule[a, Rule[b, c]].
    NodePtr right = rule();
    --nesting;
    return call("Rule", column, {left, right});
}

NodePtr Parser::conjunction()
{
    NodePtr left = relation();
    if (!isOperator("&&"))
        return left;
    // Every term goes into one flat And, so a&&b&&c becomes And[a, b, c] with the column of the
    // first "&&".
    std::vector<NodePtr> terms{left};
    const int column = peek().column;
    while (accept("&&"))
        terms.push_back(relation());
    return call("And", column, terms);
}

NodePtr Parser::relation()
{
    NodePtr first = sum();
    static const char* const relations[] = {"<=", ">=", "==", "<", ">"};
    auto node = std::make_shared<Node>();
    node->kind = Node::Compare;
    node->column = first->column;
    node->children.push_back(first);
    // A chain stays one node: 0<=k<=1000 gives children {0, k, 1000} and relations {"<=", "<="}.
    for (;;) {
        const char* found = nullptr;
        for (const char* r : relations)
            if (isOperator(r))
                found = r;
        if (!found)
            break;
        ++position;
        node->relations.push_back(found);
        node->children.push_back(sum());
    }
    // Without any relation the sum is returned as it is, without a Compare wrapper.
    if (node->relations.empty())
        return first;
    measure(*node);
    return node;
}

NodePtr Parser::sum()
{
    NodePtr left = product();
    // Left-associative: a-b+c becomes Plus[Subtract[a, b], c].
    for (;;) {
        const int column = peek().column;
        if (accept("+"))
            left = call("Plus", column, {left, product()});
        else if (accept("-"))
            left = call("Subtract", column, {left, product()});
        else
            return left;
    }
}

NodePtr Parser::product()
{
    NodePtr left = unary();
    // A juxtaposed operand is taken by power(), not unary(), so "2 x^2" becomes Times[2, Power[x,
    // 2]].
    for (;;) {
        const int column = peek().column;
        if (accept("*"))
            left = call("Times", column, {left, unary()});
        else if (accept("/"))
            left = call("Divide", column, {left, unary()});
        else if (startsOperand()) // juxtaposition: "IcomC[s] Recoil[s]"
            left = call("Times", column, {left, power()});
        else
            return left;
    }
}

NodePtr Parser::unary()
{
    const int column = peek().column;
    if (accept("-") || accept("+")) {
        // Reads the token just consumed, since either operator may have matched. Unary "+" leaves
        // no node, and "--x" becomes Minus[Minus[x]].
        const bool minus = tokens[position - 1].text == "-";
        if (++nesting > maxNesting)
            throw KernelError{column, "expression nested too deeply"};
        NodePtr operand = unary();
        --nesting;
        return minus ? call("Minus", column, {operand}) : operand;
    }
    return power();
}

NodePtr Parser::power()
{
    NodePtr base = postfix();
    const int column = peek().column;
    // The exponent comes from unary(), so a^b^c becomes Power[a, Power[b, c]] and a^-b is
    // accepted. Because unary() calls power(), -a^2 becomes Minus[Power[a, 2]].
    if (accept("^")) {
        if (++nesting > maxNesting)
            throw KernelError{column, "expression nested too deeply"};
        NodePtr exponent = unary();
        --nesting;
        return call("Power", column, {base, exponent});
    }
    return base;
}

NodePtr Parser::postfix()
{
    NodePtr node = primary();
    // Each "[" wraps the node built so far, so f[a][b] is a Call whose head is the Call f[a].
    while (isOperator("[")) {
        const int column = peek().column;
        ++position;
        // This increment is not checked here; primary() checks it when it reads the next operand
        // inside the brackets.
        ++nesting;
        auto applied = std::make_shared<Node>();
        applied->kind = Node::Call;
        applied->column = node->column;
        applied->head = node;
        // f[] is accepted as a call with no children.
        if (!isOperator("]")) {
            do
                applied->children.push_back(assignment());
            while (accept(","));
        }
        if (!accept("]"))
            throw KernelError{peek().column,
                              "expected \"]\" to close the \"[\" at column " + std::to_string(column)};
        --nesting;
        measure(*applied);
        node = applied;
    }
    return node;
}

NodePtr Parser::primary()
{
    const Token token = peek();
    // This single check covers every bracket level, because each operand passes through here.
    if (nesting > maxNesting)
        throw KernelError{token.column, "expression nested too deeply"};
    auto node = std::make_shared<Node>();
    node->column = token.column;
    switch (token.kind) {
    case Token::Number:
        ++position;
        node->kind = Node::Number;
        node->number = token.number;
        node->text = token.text;
        return node;
    case Token::Symbol:
        ++position;
        node->kind = Node::Symbol;
        node->text = token.text;
        return node;
    case Token::Pattern:
        ++position;
        node->kind = Node::Pattern;
        node->text = token.text;
        return node;
    case Token::String:
        ++position;
        node->kind = Node::String;
        node->text = token.text;
        return node;
    case Token::End:
        throw KernelError{token.column, "the input ends where a value was expected"};
    case Token::Operator:
        break;
    }
    // Parentheses leave no node of their own, so (a) gives the same tree as a and adds no depth.
    if (accept("(")) {
        ++nesting;
        NodePtr inner = assignment();
        expect(")");
        --nesting;
        return inner;
    }
    if (accept("{")) {
        ++nesting;
        node->kind = Node::List;
        if (!isOperator("}")) {
            do
                node->children.push_back(assignment());
            while (accept(","));
        }
        expect("}");
        --nesting;
        measure(*node);
        return node;
    }
    // Reached by an operator that cannot begin a value, such as ")" or "*".
    throw KernelError{token.column, "unexpected \"" + token.text + "\""};
}
} // namespace kernel
