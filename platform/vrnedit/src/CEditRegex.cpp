/*
 * Turns a search pattern into a list of small instructions and runs them over one line of text.
 * Compile has CParser build a tree of nodes, collecting byte sets on the side, and the tree is
 * emitted as instructions only if the whole pattern parsed. Find keeps a list of threads, each an
 * instruction index with the position where its match began, and moves them all one character at a
 * time. A failed Compile leaves the program empty, and Find then reports NOT_FOUND. Find changes
 * nothing in the object, so one compiled pattern serves many lines.
 */
#include "CEditRegex.h"

#include <cctype>
#include <memory>

// The parsed pattern, emitted into the program once it is whole.
struct CEditRegex::SNode {
    enum EKind { LITERAL, DOT, SET, START, END, CONCAT, ALTERNATE, STAR, PLUS, QUESTION } kind = LITERAL;
    uint8_t c = 0;
    uint32_t cls = 0;
    std::unique_ptr<SNode> left;
    std::unique_ptr<SNode> right;
};

namespace {

using Node = std::unique_ptr<CEditRegex::SNode>;

// Recursive descent with one method per precedence level: Alternation calls Concatenation, which
// calls Repetition, which calls Atom, so "ab*|c" groups as (a(b*))|c. An error clears m_ok and the
// levels above stop on it, so a tree with a missing child makes Run return false.
class CParser {
public:
    CParser(const std::string& pattern, std::vector<std::bitset<256>>& classes, bool matchCase)
        : m_p(pattern), m_classes(classes), m_matchCase(matchCase) {}

    bool Run(Node& root)
    {
        root = Alternation(0);
        // Input left over also fails: in "a)" the top level stops at the bracket, with m_at 1 of
        // 2.
        return root && m_ok && m_at == m_p.size();
    }

private:
    using SNode = CEditRegex::SNode;

    Node Make(SNode::EKind kind, Node left = nullptr, Node right = nullptr)
    {
        Node node = std::make_unique<SNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    uint32_t NewClass(const std::bitset<256>& set)
    {
        // Case is folded into the set itself, which lets Matches test the raw byte: "[a-c]"
        // becomes the set "abcABC" when case is ignored.
        std::bitset<256> folded = set;
        if (!m_matchCase)
            for (int c = 0; c < 256; ++c)
                if (set[static_cast<size_t>(c)]) {
                    folded.set(static_cast<size_t>(std::tolower(c)));
                    folded.set(static_cast<size_t>(std::toupper(c)));
                }
        m_classes.push_back(folded);
        return static_cast<uint32_t>(m_classes.size() - 1);
    }
    // The set of an escape letter (d, w, s and their capitals), or false.
    static bool EscapeSet(char e, std::bitset<256>& set)
    {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(e)));
        if (lower != 'd' && lower != 'w' && lower != 's')
            return false;
        for (int c = 0; c < 256; ++c) {
            bool in = lower == 'd' ? std::isdigit(c) != 0 : lower == 's' ? std::isspace(c) != 0 : (std::isalnum(c) != 0 || c == '_');
            set[static_cast<size_t>(c)] = std::isupper(static_cast<unsigned char>(e)) ? !in : in;
        }
        return true;
    }
    static uint8_t EscapeChar(char e) { return e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : static_cast<uint8_t>(e); }

    Node Alternation(int depth)
    {
        // Only an opening bracket raises depth, so this limits the recursion: 64 nested groups are
        // accepted and the 65th is refused.
        if (depth > 64) {
            m_ok = false;
            return nullptr;
        }
        Node left = Concatenation(depth);
        while (m_ok && m_at < m_p.size() && m_p[m_at] == '|') {
            ++m_at;
            left = Make(SNode::ALTERNATE, std::move(left), Concatenation(depth));
        }
        return left;
    }
    Node Concatenation(int depth)
    {
        Node result;
        while (m_ok && m_at < m_p.size() && m_p[m_at] != '|' && m_p[m_at] != ')') {
            Node next = Repetition(depth);
            if (!m_ok)
                return nullptr;
            result = result ? Make(SNode::CONCAT, std::move(result), std::move(next)) : std::move(next);
        }
        if (!result)
            m_ok = false;  // an empty branch
        return result;
    }
    Node Repetition(int depth)
    {
        Node atom = Atom(depth);
        // Repeated marks nest: "a*?" becomes QUESTION over STAR, not a lazy repetition.
        while (m_ok && m_at < m_p.size() && (m_p[m_at] == '*' || m_p[m_at] == '+' || m_p[m_at] == '?')) {
            const char q = m_p[m_at++];
            atom = Make(q == '*' ? SNode::STAR : q == '+' ? SNode::PLUS : SNode::QUESTION, std::move(atom));
        }
        return atom;
    }
    Node Atom(int depth)
    {
        // Reads without a bounds check: Concatenation comes down here only while a character
        // remains.
        const char c = m_p[m_at++];
        switch (c) {
        case '(': {
            Node inner = Alternation(depth + 1);
            if (!m_ok || m_at >= m_p.size() || m_p[m_at] != ')') {
                m_ok = false;
                return nullptr;
            }
            ++m_at;
            return inner;
        }
        case '.': return Make(SNode::DOT);
        case '^': return Make(SNode::START);
        case '$': return Make(SNode::END);
        // A repetition mark with nothing before it, as in "*a" or "(+b)", is an error.
        case '*':
        case '+':
        case '?':
        case ')': m_ok = false; return nullptr;
        case '[': return Set();
        case '\\': {
            if (m_at >= m_p.size()) {
                m_ok = false;
                return nullptr;
            }
            const char e = m_p[m_at++];
            std::bitset<256> set;
            if (EscapeSet(e, set)) {
                Node node = Make(SNode::SET);
                node->cls = NewClass(set);
                return node;
            }
            return Literal(EscapeChar(e));
        }
        default: return Literal(static_cast<uint8_t>(c));
        }
    }
    Node Literal(uint8_t c)
    {
        Node node = Make(SNode::LITERAL);
        node->c = m_matchCase ? c : static_cast<uint8_t>(std::tolower(c));
        return node;
    }
    Node Set()
    {
        std::bitset<256> set;
        bool negate = m_at < m_p.size() && m_p[m_at] == '^';
        if (negate)
            ++m_at;
        // A bracket in first place, also after '^', is a member and not the end: "[]a]" holds ']'
        // and 'a'.
        bool first = true;
        while (m_at < m_p.size() && (m_p[m_at] != ']' || first)) {
            first = false;
            uint8_t low = static_cast<uint8_t>(m_p[m_at++]);
            if (low == '\\' && m_at < m_p.size()) {
                const char e = m_p[m_at++];
                std::bitset<256> escaped;
                if (EscapeSet(e, escaped)) {
                    set |= escaped;
                    continue;
                }
                low = EscapeChar(e);
            }
            uint8_t high = low;
            // A '-' right before the closing bracket is a member and makes no range, so "[a-]"
            // holds 'a' and '-'.
            if (m_at + 1 < m_p.size() && m_p[m_at] == '-' && m_p[m_at + 1] != ']') {
                high = static_cast<uint8_t>(m_p[m_at + 1]);
                m_at += 2;
            }
            if (high < low) {
                m_ok = false;
                return nullptr;
            }
            // v is an int because a uint8_t counter would wrap from 255 to 0 and never pass a high
            // of 255.
            for (int v = low; v <= high; ++v)
                set.set(static_cast<size_t>(v));
        }
        if (m_at >= m_p.size()) {
            m_ok = false;  // no closing bracket
            return nullptr;
        }
        ++m_at;
        if (negate)
            set.flip();
        Node node = Make(SNode::SET);
        node->cls = NewClass(set);
        return node;
    }

    const std::string& m_p;
    std::vector<std::bitset<256>>& m_classes;
    bool m_matchCase;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace

bool CEditRegex::Compile(const std::string& pattern, bool matchCase)
{
    m_program.clear();
    m_classes.clear();
    m_matchCase = matchCase;
    if (pattern.empty() || pattern.size() > MAX_PATTERN)
        return false;
    return Parse(pattern);
}

bool CEditRegex::Parse(const std::string& pattern)
{
    Node root;
    CParser parser(pattern, m_classes, m_matchCase);
    if (!parser.Run(root))
        return false;
    // Emits a node; the program's jumps are patched as each construct closes.
    struct SEmitter {
        std::vector<SInst>& program;
        // Appends the code of one node with its children in place, so a finished child runs on
        // into whatever follows it. Forward targets are known only after the child is emitted and
        // are filled in then, by index, since push_back may move the vector's storage.
        void Emit(const SNode& node, int depth)
        {
            (void)depth;
            auto at = [&]() { return static_cast<uint32_t>(program.size()); };
            switch (node.kind) {
            case SNode::LITERAL: program.push_back({CHAR, node.c}); break;
            case SNode::DOT: program.push_back({ANY}); break;
            case SNode::SET: program.push_back({CLASS, 0, node.cls}); break;
            case SNode::START: program.push_back({LINE_START}); break;
            case SNode::END: program.push_back({LINE_END}); break;
            case SNode::CONCAT:
                Emit(*node.left, depth + 1);
                Emit(*node.right, depth + 1);
                break;
            // "a|b" gives 0 SPLIT to 1 and 3, 1 CHAR a, 2 JUMP to 4, 3 CHAR b, 4 MATCH. The JUMP
            // keeps the left branch from running on into the right one.
            case SNode::ALTERNATE: {
                const uint32_t split = at();
                program.push_back({SPLIT});
                program[split].x = at();
                Emit(*node.left, depth + 1);
                const uint32_t jump = at();
                program.push_back({JUMP});
                program[split].y = at();
                Emit(*node.right, depth + 1);
                program[jump].x = at();
                break;
            }
            // "a*" gives 0 SPLIT to 1 and 3, 1 CHAR a, 2 JUMP to 0, 3 MATCH. With the split in
            // front, zero repetitions are possible.
            case SNode::STAR: {
                const uint32_t split = at();
                program.push_back({SPLIT});
                program[split].x = at();
                Emit(*node.left, depth + 1);
                program.push_back({JUMP, 0, 0, split});
                program[split].y = at();
                break;
            }
            // The body stands before the split, so it runs at least once. In "a+" the split is at
            // 1 and leads back to 0 or on to at() + 1 = 2, at() being read before the push.
            case SNode::PLUS: {
                const uint32_t start = at();
                Emit(*node.left, depth + 1);
                program.push_back({SPLIT, 0, 0, start, at() + 1});
                break;
            }
            case SNode::QUESTION: {
                const uint32_t split = at();
                program.push_back({SPLIT});
                program[split].x = at();
                Emit(*node.left, depth + 1);
                program[split].y = at();
                break;
            }
            }
        }
    } emitter{m_program};
    emitter.Emit(*root, 0);
    m_program.push_back({MATCH});
    return true;
}

bool CEditRegex::Matches(const SInst& inst, uint8_t c) const
{
    switch (inst.op) {
    case CHAR: return (m_matchCase ? c : static_cast<uint8_t>(std::tolower(c))) == inst.c;
    case ANY: return c != '\n' && c != '\r';
    case CLASS: return m_classes[inst.cls][c];
    default: return false;
    }
}

// "a+" on "baa" from 0: the thread begun at 0 dies on 'b', the one begun at 1 reaches MATCH at 2
// and again at 3, so start is 1 and length 2. On NOT_FOUND and BUDGET_SPENT, start and length keep
// their old values. A from past the line's end finds nothing.
CEditRegex::EResult CEditRegex::Find(const std::string& line, size_t from, size_t& start, size_t& length,
                                     uint64_t& budget) const
{
    if (m_program.empty())
        return NOT_FOUND;
    struct SThread {
        uint32_t pc;
        size_t start;
    };
    const size_t n = line.size();
    std::vector<SThread> current;
    std::vector<SThread> next;
    std::vector<SThread> carried;
    std::vector<size_t> seen(m_program.size(), SIZE_MAX);  // the step that last put each pc on a list
    std::vector<uint32_t> stack;
    size_t step = 0;
    // Follows the jumps from pc at position pos; the first thread to reach a pc keeps it (the earliest start).
    auto add = [&](std::vector<SThread>& list, uint32_t pc, size_t threadStart, size_t pos) {
        stack.assign(1, pc);
        while (!stack.empty()) {
            const uint32_t p = stack.back();
            stack.pop_back();
            // Also ends loops of jumps that consume nothing, as in "(a*)*", which would otherwise
            // go round forever.
            if (seen[p] == step)
                continue;
            seen[p] = step;
            const SInst& inst = m_program[p];
            switch (inst.op) {
            case JUMP: stack.push_back(inst.x); break;
            case SPLIT:
                stack.push_back(inst.y);  // the first branch goes first
                stack.push_back(inst.x);
                break;
            case LINE_START:
                // Tests the line's own start, not from, so a search resumed later in the line
                // can't match "^".
                if (pos == 0)
                    stack.push_back(p + 1);
                break;
            case LINE_END:
                if (pos == n)
                    stack.push_back(p + 1);
                break;
            default: list.push_back({p, threadStart}); break;
            }
        }
    };
    bool matched = false;
    size_t bestStart = 0;
    size_t bestEnd = 0;
    // The extra round at pos == n consumes nothing, but lets threads reach MATCH or pass "$" at
    // the end.
    for (size_t pos = from; pos <= n; ++pos) {
        // A new step number makes the old marks in seen stale without clearing them.
        ++step;
        next.clear();
        // Threads carried over stand before their jumps are followed at this position.
        carried.swap(current);
        current.clear();
        for (const SThread& t : carried)
            add(current, t.pc, t.start, pos);
        // The new start comes after the carried threads, so it loses a shared pc to an older start
        // and the list stays ordered by start, which the break below relies on. Once something has
        // matched, a later start can't win and none is added.
        if (!matched)
            add(current, 0, pos, pos);
        if (current.empty()) {
            if (matched)
                break;
            continue;
        }
        for (const SThread& t : current) {
            // One unit per thread visited, drawn from the caller's counter, so one allowance can
            // span several calls. Running out discards even a match already recorded.
            if (budget == 0)
                return BUDGET_SPENT;
            --budget;
            if (matched && t.start > bestStart)
                break;  // later starts lose to the match found
            const SInst& inst = m_program[t.pc];
            if (inst.op == MATCH) {
                if (pos > t.start && (!matched || t.start < bestStart || (t.start == bestStart && pos > bestEnd))) {
                    matched = true;
                    bestStart = t.start;
                    bestEnd = pos;
                }
                continue;
            }
            if (pos < n && Matches(inst, static_cast<uint8_t>(line[pos])))
                next.push_back({t.pc + 1, t.start});
        }
        current.swap(next);
        // After a match the scan goes on only while threads with the winning start, or an earlier
        // one, could still improve it.
        if (current.empty() && matched)
            break;
    }
    if (!matched)
        return NOT_FOUND;
    start = bestStart;
    length = bestEnd - bestStart;
    return FOUND;
}
