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

void ResultList::sortByText()
{
    const auto& ranks = sortRanks();
    QByteArray ranked(m_text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < m_text.size(); ++i)
        ranked[i] = char(ranks[uchar(m_text[i])]);
    const char* base = ranked.constData();
    std::vector<qsizetype> order(m_positions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const qsizetype la = m_starts[size_t(a) + 1] - m_starts[size_t(a)];
        const qsizetype lb = m_starts[size_t(b) + 1] - m_starts[size_t(b)];
        const int c = std::memcmp(base + m_starts[size_t(a)], base + m_starts[size_t(b)], size_t(std::min(la, lb)));
        return c != 0 ? c < 0 : la < lb;
    });
    ResultList sorted;
    sorted.reserve(size(), m_text.size());
    for (qsizetype row : order)
        sorted.appendLine(bytes(row), position(row));
    *this = std::move(sorted);
}
