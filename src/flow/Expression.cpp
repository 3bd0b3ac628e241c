#include "flow/Expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "core/RangeFault.h"
#include "core/Report.h"
#include "core/ShiftJis.h"
#include "flow/CharaStatus.h"
#include "flow/RandomRange.h"
#include "stage/Damage.h"
#include "stage/SightMask.h"
#include "stage/StageWorld.h"

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp(value, kInt32Min, kInt32Max)); }

// The objects a prefix selects.
enum eObject : int { OBJECT_MY = 0, OBJECT_TG = 1, OBJECT_PL = 2, OBJECT_SYS = 3, OBJECT_UNKNOWN = -1 };

eObject ObjectNamed(std::string_view prefix) {
    if (prefix == "my") return OBJECT_MY;
    if (prefix == "tg") return OBJECT_TG;
    if (prefix == "pl") return OBJECT_PL;
    if (prefix == "sys") return OBJECT_SYS;
    return OBJECT_UNKNOWN;
}

// A character member: its name, the status it is stored in (with the
// variable entry for v1..v8) and the range an assignment is clamped to.
// HP and SP are clamped to the character's maximum instead.
struct sMember {
    std::string_view szName;
    int nStatus;
    int nVarIndex;
    sValueRange range;
};

constexpr sValueRange kAmount{0, 999999};
constexpr sValueRange kMaximum{1, 999999};

constexpr auto kMembers = std::to_array<sMember>({
    {"v1", STATUS_CHARA_VAR, 1, kVariableRange},
    {"v2", STATUS_CHARA_VAR, 2, kVariableRange},
    {"v3", STATUS_CHARA_VAR, 3, kVariableRange},
    {"v4", STATUS_CHARA_VAR, 4, kVariableRange},
    {"v5", STATUS_CHARA_VAR, 5, kVariableRange},
    {"v6", STATUS_CHARA_VAR, 6, kVariableRange},
    {"v7", STATUS_CHARA_VAR, 7, kVariableRange},
    {"v8", STATUS_CHARA_VAR, 8, kVariableRange},
    {"hp", STATUS_HP, 0, kAmount},
    {"sp", STATUS_SP, 0, kAmount},
    {"mhp", STATUS_MAX_HP, 0, kMaximum},
    {"msp", STATUS_MAX_SP, 0, kMaximum},
    {"cid", STATUS_CHARA_ID, 0, {0, 99}},
    {"z", STATUS_Z, 0, {0, 7}},
    {"mark", STATUS_MARK, 0, {0, 119}},
    {"sight", STATUS_SIGHT, 0, {0, 40}},
    {"power", STATUS_POWER, 0, kVariableRange},
    {"imp", STATUS_IMPACT, 0, {-20, 20}},
    {"def", STATUS_DEFENCE, 0, kAmount},
    {"impd", STATUS_IMPACT_RESIST, 0, {0, 20}},
    {"stop", STATUS_STOP_EASE, 0, {0, 200}},
    {"getsc", STATUS_SCORE, 0, kVariableRange},
});

// The stage's values, whatever the prefix; their ranges are the ones the
// conditions use.
constexpr std::array<std::string_view, kSystemValueCount> kSystemNames{"time", "scrlx", "scrly", "score", "life"};

template <class Table, class Name>
int IndexOf(const Table& table, std::string_view word, Name name) {
    for (size_t i = 0; i < table.size(); ++i)
        if (name(table[i]) == word) return int(i);
    return -1;
}

enum class eToken : uint8_t {
    Constant,
    Operator,
    Variable,
    Member,      // a member of a character
    DeadMember,  // a character member read through `sys`: no storage
    System,
};

struct sToken {
    eToken kind = eToken::Constant;
    char cOperator = 0;
    int32_t nValue = 0;          // a constant
    int32_t* pVariable = nullptr;
    cChara* pChara = nullptr;
    int nIndex = 0;  // into kMembers, or the system value
};

sToken Constant(int32_t value) { return sToken{eToken::Constant, 0, value}; }

// The operators of the three passes, in the order the passes run.
constexpr std::array<std::string_view, 3> kPasses{"*/%", "+-", "="};

bool IsOperator(std::string_view word) {
    return word.size() == 1 && std::string_view("=+-*/%").find(word[0]) != std::string_view::npos;
}

// The position of the ")" that closes the "(" at open, or npos.
size_t MatchingParen(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

class cEvaluator {
public:
    cEvaluator(cStageWorld& world, cChara& owner, std::string_view code) : m_World(world), m_Owner(owner), m_Code(code) {}

    int32_t Evaluate(std::string_view source, int depth);
    bool Failed() const { return m_bFailed; }

private:
    int32_t Fail() {
        m_bFailed = true;
        return 0;
    }
    // Evaluates rand's arguments, between the "(" at open and the ")" at
    // close, and draws: nothing when the call is faulty.
    std::optional<int32_t> CallRand(std::string_view text, size_t open, size_t close, int depth);
    int32_t EvaluateFlat(std::string_view text);
    std::optional<sToken> Classify(std::string_view word, eObject object);
    int32_t ValueOf(const sToken& token) const;
    std::optional<int32_t> Apply(char op, const sToken& left, const sToken& right);
    int32_t Assign(const sToken& target, int32_t value);
    int32_t AssignMember(cChara& chara, const sMember& member, int32_t value);

    cStageWorld& m_World;
    cChara& m_Owner;
    std::string_view m_Code;
    bool m_bFailed = false;
};

int32_t cEvaluator::Evaluate(std::string_view source, int depth) {
    if (m_bFailed) return 0;
    if (depth > kMaxExpressionDepth) {
        Report("code: groups and arguments nested deeper than %d levels: %s", kMaxExpressionDepth,
               SjisForDisplay(m_Code).c_str());
        return Fail();
    }
    std::string text(source);
    size_t start = 0;  // of the current token
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            start = ++pos;
            continue;
        }
        if (text[pos] != '(') {
            ++pos;
            continue;
        }
        if (pos == start) {  // a group
            const size_t close = MatchingParen(text, pos);
            if (close == std::string::npos) {
                ErrorBox("\")\"が見つかりません！");
                return Fail();
            }
            const int32_t value = Evaluate(std::string_view(text).substr(pos + 1, close - pos - 1), depth + 1);
            if (m_bFailed) return 0;
            text.replace(pos, close - pos + 1, std::to_string(value));
            pos = start;
            continue;
        }
        // A call; only rand is a function, any other name stays as text.
        const std::string_view name = std::string_view(text).substr(start, pos - start);
        if (name != "rand") {
            ++pos;
            continue;
        }
        // An unclosed call fails before any of its arguments runs (or draws).
        const size_t close = MatchingParen(text, pos);
        if (close == std::string::npos) {
            ErrorBoxF("関数 %s で\")\"が見つかりません！", SjisForDisplay(name).c_str());
            return Fail();
        }
        const std::optional<int32_t> value = CallRand(text, pos, close, depth);
        if (!value) return Fail();
        text.replace(start, close - start + 1, std::to_string(*value));
        pos = start;
    }
    return EvaluateFlat(text);
}

std::optional<int32_t> cEvaluator::CallRand(std::string_view text, size_t open, size_t close, int depth) {
    std::array<int32_t, 2> args{};
    size_t count = 0;
    if (text[open + 1] != ')') {
        size_t from = open + 1;
        int nested = 0;
        for (size_t i = from; i <= close; ++i) {
            if (text[i] == '(') ++nested;
            if (text[i] == ')' && i != close) --nested;
            if ((text[i] == ',' && nested == 0) || i == close) {
                const int32_t value = Evaluate(text.substr(from, i - from), depth + 1);
                if (m_bFailed) return std::nullopt;
                if (count < args.size()) args[count] = value;
                ++count;
                from = i + 1;
            }
        }
    }
    if (count != args.size()) {
        ErrorBoxF("関数 %s の引数が不正です！", "rand");
        return std::nullopt;
    }
    return RandomBetween(m_World, args[0], args[1]);
}

int32_t cEvaluator::EvaluateFlat(std::string_view text) {
    cVector<sToken> tokens;
    eObject object = OBJECT_MY;
    bool anyToken = false;     // a token of this text has been completed
    bool afterPrefix = false;  // the current token had a prefix already
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            // Repeated, leading and trailing spaces make empty tokens: dropped.
            if (i > start) {
                const std::optional<sToken> token = Classify(text.substr(start, i - start), object);
                if (!token) return Fail();
                tokens.push_back(*token);
                anyToken = true;
            }
            object = OBJECT_MY;
            afterPrefix = false;
            start = i + 1;
        } else if (text[i] == '.') {
            const std::string_view prefix = text.substr(start, i - start);
            object = ObjectNamed(prefix);
            if (object == OBJECT_UNKNOWN) {
                if (!anyToken || afterPrefix) {
                    ErrorBoxF("オブジェクト \"%s.\" が認識できません！", SjisForDisplay(prefix).c_str());
                    return Fail();
                }
                object = OBJECT_MY;  // later in the text: the owner
            }
            afterPrefix = true;
            start = i + 1;
        }
    }

    std::optional<int32_t> result;
    for (std::string_view pass : kPasses) {
        // Left of the last result there is no operator of this pass left.
        long long from = 0;
        for (;;) {
            auto& list = tokens.Items();
            const auto found = std::find_if(list.begin() + from, list.end(), [pass](const sToken& t) {
                return t.kind == eToken::Operator && pass.find(t.cOperator) != std::string_view::npos;
            });
            if (found == list.end()) break;
            const long long at = found - list.begin();
            // A missing operand is a range fault that reads the first token.
            const sToken& left = tokens[at - 1];
            const sToken& right = tokens[at + 1];
            const std::optional<int32_t> value = Apply(found->cOperator, left, right);
            if (!value) return Fail();
            result = value;
            // Only the tokens that exist are replaced.
            const long long first = at > 0 ? at - 1 : at;
            const long long last = at + 1 < static_cast<long long>(list.size()) ? at + 1 : at;
            list[size_t(first)] = Constant(*value);
            list.erase(list.begin() + first + 1, list.begin() + last + 1);
            from = first;
        }
    }
    if (result) return *result;
    return tokens.empty() ? 0 : ValueOf(tokens.Items().back());
}

std::optional<sToken> cEvaluator::Classify(std::string_view word, eObject object) {
    if (IsOperator(word)) return sToken{eToken::Operator, word[0]};
    cChara* chara = nullptr;
    switch (object) {
    case OBJECT_MY: chara = &m_Owner; break;
    case OBJECT_TG: {
        // Without a target the evaluation ends without a word.
        chara = m_Owner.m_nTarget == kNoObject ? nullptr : m_World.FindChara(m_Owner.m_nTarget);
        if (!chara || !chara->Alive()) return std::nullopt;
        break;
    }
    case OBJECT_PL: chara = m_World.m_pHero.get(); break;
    case OBJECT_SYS: break;
    default: ErrorBox("オブジェクトの設定エラー!"); return std::nullopt;
    }
    sToken token;
    if (word[0] == 'C' || word[0] == 'S') {
        const int32_t number = ReadDecimal(word.substr(1));
        cVector<int32_t>& array = word[0] == 'C' ? m_World.m_Progress.m_anVar : m_World.m_anStageVar;
        token.kind = eToken::Variable;
        token.pVariable = &array[number];
        return token;
    }
    if (const int member = IndexOf(kMembers, word, [](const sMember& m) { return m.szName; }); member >= 0) {
        token.kind = chara ? eToken::Member : eToken::DeadMember;
        token.pChara = chara;
        token.nIndex = member;
        return token;
    }
    if (const int which = IndexOf(kSystemNames, word, [](std::string_view n) { return n; }); which >= 0) {
        token.kind = eToken::System;
        token.nIndex = which;
        return token;
    }
    return Constant(ReadDecimal(word));
}

int32_t cEvaluator::ValueOf(const sToken& token) const {
    switch (token.kind) {
    case eToken::Constant: return token.nValue;
    case eToken::Variable: return *token.pVariable;
    case eToken::Member: {
        const sMember& member = kMembers[size_t(token.nIndex)];
        return ReadCharaStatus(*token.pChara, member.nStatus, member.nVarIndex);
    }
    case eToken::System:
        // Unlimited lives are no count: they read 0.
        if (token.nIndex == SYSTEM_LIVES && SystemValueUnlimited(m_World, SYSTEM_LIVES)) return 0;
        return ReadSystemValue(m_World, token.nIndex);
    case eToken::Operator:
    case eToken::DeadMember: return 0;
    }
    return 0;
}

std::optional<int32_t> cEvaluator::Apply(char op, const sToken& left, const sToken& right) {
    const int64_t r = ValueOf(right);
    if (op == '=') return Assign(left, int32_t(r));
    const int64_t l = ValueOf(left);
    switch (op) {
    case '+': return Saturate(l + r);
    case '-': return Saturate(l - r);
    case '*': return Saturate(l * r);
    case '/':
    case '%':
        if (r == 0) {
            ErrorBoxF("0除算が行われました！(%s)", SjisForDisplay(m_Code).c_str());
            return std::nullopt;
        }
        // In 64 bits the one overflowing quotient, INT_MIN / -1, saturates.
        return Saturate(op == '/' ? l / r : l % r);
    default: ErrorBoxTrace("演算子のエラー（未定義？）"); return std::nullopt;
    }
}

int32_t cEvaluator::Assign(const sToken& target, int32_t value) {
    switch (target.kind) {
    case eToken::Variable: return *target.pVariable = kVariableRange.Clamp(value);
    case eToken::Member: return AssignMember(*target.pChara, kMembers[size_t(target.nIndex)], value);
    case eToken::System: {
        const int which = target.nIndex;
        const int32_t clamped = SystemValueRange(which).Clamp(value);
        // Unlimited lives stay unlimited.
        if (!(which == SYSTEM_LIVES && SystemValueUnlimited(m_World, which))) WriteSystemValue(m_World, which, clamped);
        return clamped;
    }
    // Constants, earlier results, operators and members read through `sys`
    // have no storage: the assignment is dropped and gives its value.
    case eToken::Constant:
    case eToken::Operator:
    case eToken::DeadMember: return value;
    }
    return value;
}

int32_t cEvaluator::AssignMember(cChara& chara, const sMember& member, int32_t value) {
    sValueRange range = member.range;
    if (member.nStatus == STATUS_HP) range.nMax = std::max(0, chara.m_nMaxHP);
    if (member.nStatus == STATUS_SP) range.nMax = std::max(0, chara.m_nMaxSP);
    const int32_t clamped = range.Clamp(value);
    WriteCharaStatus(chara, member.nStatus, member.nVarIndex, clamped);
    switch (member.nStatus) {
    case STATUS_HP:
        // Another character's death waits until the owner's flows are done.
        if (&chara != &m_Owner && clamped <= 0) m_World.m_bHpCheck = true;
        break;
    case STATUS_MAX_HP: chara.m_nHP = std::clamp(chara.m_nHP, 1, clamped); break;
    case STATUS_MAX_SP: chara.m_nSP = std::clamp(chara.m_nSP, 1, clamped); break;
    case STATUS_SIGHT:
        if (!chara.m_bComputer) BuildSightMask(m_World);
        break;
    default: break;
    }
    return clamped;
}

}  // namespace

int32_t ReadDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kInt32Max + 1);
    return Saturate(negative ? -magnitude : magnitude);
}

bool RunCode(cStageWorld& world, std::string_view code, cChara& owner) {
    const int hp = owner.m_nHP, sp = owner.m_nSP;
    cEvaluator evaluator(world, owner, code);
    evaluator.Evaluate(code, 0);
    if (evaluator.Failed()) return false;
    // The change is made again through the rule a hit uses, from the old
    // value, so that the gauge shows it the same way.
    if (const int now = owner.m_nHP; now != hp) {
        owner.m_nHP = hp;
        ChangeHP(owner, int64_t(now) - hp, true, true);
        owner.m_nHP = now;
    }
    if (const int now = owner.m_nSP; now != sp) {
        owner.m_nSP = sp;
        ChangeSP(owner, int64_t(now) - sp, true);
        owner.m_nSP = now;
    }
    return true;
}
