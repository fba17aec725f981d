#include "search/ResultList.h"

#include "archive/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {
// The character code of each byte, with a-z folded to A-Z: the sort key.
const std::array<char16_t, 256>& sortKeys()
{
    static const std::array<char16_t, 256> keys = [] {
        std::array<char16_t, 256> k{};
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const char16_t unit = Windows1252::decode(&c, 1).at(0).unicode();
            k[size_t(b)] = (unit >= u'a' && unit <= u'z') ? char16_t(unit - 32) : unit;
        }
        return k;
    }();
    return keys;
}
} // namespace

void ResultList::clear()
{
    m_text.clear();
    m_starts.assign(1, 0);
    m_positions.clear();
}

void ResultList::reserve(qsizetype lines, qsizetype bytes)
{
    m_text.reserve(bytes);
    m_starts.reserve(size_t(lines) + 1);
    m_positions.reserve(size_t(lines));
}

void ResultList::append(LineKind kind, const char* record, qint64 position)
{
    ResultLines::append(kind, record, m_text);
    m_starts.push_back(m_text.size());
    m_positions.push_back(position);
}

void ResultList::appendLine(QByteArrayView line, qint64 position)
{
    m_text.append(line);
    m_starts.push_back(m_text.size());
    m_positions.push_back(position);
}

QString ResultList::line(qsizetype row) const
{
    const QByteArrayView b = bytes(row);
    return Windows1252::decode(b.data(), b.size());
}

QStringList ResultList::lines() const
{
    QStringList result;
    result.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        result.append(line(i));
    return result;
}

bool ResultList::lessByText(QByteArrayView a, QByteArrayView b)
{
    const auto& keys = sortKeys();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ka = keys[uchar(a[i])];
        const char16_t kb = keys[uchar(b[i])];
        if (ka != kb)
            return ka < kb;
    }
    return a.size() < b.size();
}

// Each byte's rank in the order of its sort key (equal keys, equal ranks), so
// that comparing two lines of ranks byte by byte is a plain memcmp.
static const std::array<uchar, 256>& sortRanks()
{
    static const std::array<uchar, 256> ranks = [] {
        const auto& keys = sortKeys();
        std::array<int, 256> bytes;
        std::iota(bytes.begin(), bytes.end(), 0);
        std::stable_sort(bytes.begin(), bytes.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        std::array<uchar, 256> r{};
        int rank = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0 && keys[size_t(bytes[i])] != keys[size_t(bytes[i - 1])])
                ++rank;
            r[size_t(bytes[i])] = uchar(rank);
        }
        return r;
    }();
    return ranks;
}

void ResultList::appendList(const ResultList& other)
{
    const qsizetype shift = m_text.size();
    m_text.append(other.m_text);
    m_starts.reserve(m_starts.size() + other.m_positions.size());
    for (size_t row = 1; row < other.m_starts.size(); ++row)
        m_starts.push_back(other.m_starts[row] + shift);
    m_positions.insert(m_positions.end(), other.m_positions.begin(), other.m_positions.end());
}

namespace {
// A line's place in the sort: its first 16 bytes as ranks, big-endian, so
// that most comparisons are two integer comparisons on memory read in order;
// lines that agree there are compared on the rest of their bytes. Ranks of
// missing bytes are 0, the lowest rank, so a line that ends first sorts first.
struct SortKey {
    quint64 high;
    quint64 low;
    quint32 row;
};

quint64 rankedWord(const std::array<uchar, 256>& ranks, const char* bytes, qsizetype size)
{
    quint64 word = 0;
    for (qsizetype i = 0; i < 8; ++i)
        word = (word << 8) | (i < size ? ranks[uchar(bytes[i])] : 0);
    return word;
}
} // namespace

void ResultList::sortByText()
{
    const auto& ranks = sortRanks();
    const qsizetype n = size();
    std::vector<SortKey> keys(static_cast<size_t>(n));
    for (qsizetype row = 0; row < n; ++row) {
        const QByteArrayView b = bytes(row);
        keys[size_t(row)] = {rankedWord(ranks, b.data(), b.size()),
                             b.size() > 8 ? rankedWord(ranks, b.data() + 8, b.size() - 8) : 0, quint32(row)};
    }
    // Equal lines keep archive order: the row decides last, which makes the
    // order total and the (faster) unstable sort give the stable result.
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const QByteArrayView la = bytes(a.row);
        const QByteArrayView lb = bytes(b.row);
        const qsizetype common = std::min(la.size(), lb.size());
        for (qsizetype i = 16; i < common; ++i) {
            const uchar ra = ranks[uchar(la[i])];
            const uchar rb = ranks[uchar(lb[i])];
            if (ra != rb)
                return ra < rb;
        }
        if (la.size() != lb.size())
            return la.size() < lb.size();
        return a.row < b.row;
    });
    ResultList sorted;
    sorted.reserve(n, m_text.size());
    for (const SortKey& key : keys)
        sorted.appendLine(bytes(key.row), position(key.row));
    *this = std::move(sorted);
}
