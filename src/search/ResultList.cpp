#include "search/ResultList.h"

#include "archive/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <thread>

#include <QThread>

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
// A line's place in the sort: its first 32 bytes as ranks, in four
// big-endian numbers, so that most comparisons are integer comparisons on
// memory read in order; lines that agree there (the same customer's name and
// more) are compared on the rest of their ranks. Ranks of missing bytes are
// 0, the lowest rank, so a line that ends first sorts first.
constexpr int kKeyWords = 4;
constexpr qsizetype kKeyBytes = kKeyWords * 8;
struct SortKey {
    quint64 words[kKeyWords];
    quint32 row;
};

// Eight ranks as one big-endian number; ranks past the line's end are 0.
quint64 rankedWord(const char* ranks, qsizetype size)
{
    quint64 word = 0;
    for (qsizetype i = 0; i < 8; ++i)
        word = (word << 8) | (i < size ? uchar(ranks[i]) : 0);
    return word;
}

} // namespace

void ResultList::sortByText()
{
    const auto& ranks = sortRanks();
    const qsizetype n = size();
    // The lines as ranks, so that lines agreeing on their first 16 bytes (the
    // same customer's name, say) are told apart by one memcmp.
    QByteArray ranked(m_text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < m_text.size(); ++i)
        ranked[i] = char(ranks[uchar(m_text[i])]);
    const char* base = ranked.constData();
    std::vector<SortKey> keys(static_cast<size_t>(n));
    for (qsizetype row = 0; row < n; ++row) {
        const qsizetype start = m_starts[size_t(row)];
        const qsizetype length = m_starts[size_t(row) + 1] - start;
        SortKey& key = keys[size_t(row)];
        for (int w = 0; w < kKeyWords; ++w)
            key.words[w] = length > w * 8 ? rankedWord(base + start + w * 8, length - w * 8) : 0;
        key.row = quint32(row);
    }
    // Equal lines keep archive order: the row decides last, which makes the
    // order total and the (faster) unstable sort give the stable result.
    auto less = [&](const SortKey& a, const SortKey& b) {
        for (int w = 0; w < kKeyWords; ++w)
            if (a.words[w] != b.words[w])
                return a.words[w] < b.words[w];
        const qsizetype sa = m_starts[a.row], la = m_starts[a.row + 1] - sa;
        const qsizetype sb = m_starts[b.row], lb = m_starts[b.row + 1] - sb;
        const qsizetype common = std::min(la, lb);
        if (common > kKeyBytes) {
            const int c = std::memcmp(base + sa + kKeyBytes, base + sb + kKeyBytes, size_t(common - kKeyBytes));
            if (c != 0)
                return c < 0;
        }
        if (la != lb)
            return la < lb;
        return a.row < b.row;
    };
    // A long list is sorted in two halves at once, then merged.
    const auto middle = keys.begin() + qsizetype(keys.size() / 2);
    if (n >= 65536 && QThread::idealThreadCount() > 1) {
        std::thread other([&] { std::sort(middle, keys.end(), less); });
        std::sort(keys.begin(), middle, less);
        other.join();
        std::inplace_merge(keys.begin(), middle, keys.end(), less);
    } else {
        std::sort(keys.begin(), keys.end(), less);
    }
    ranked = QByteArray(); // let go before the sorted copy is made
    ResultList sorted;
    sorted.reserve(n, m_text.size());
    for (const SortKey& key : keys)
        sorted.appendLine(bytes(key.row), position(key.row));
    *this = std::move(sorted);
}
