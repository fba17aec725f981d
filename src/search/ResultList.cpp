#include "search/ResultList.h"

#include "archive/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <thread>

#include <QHash>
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
    *this = ResultList();
}

void ResultList::reserve(qsizetype lines, qsizetype bytes)
{
    m_blocks.reserve(size_t(bytes / kBlockBytes + 1));
    m_rows.reserve(size_t(lines));
    m_positions.reserve(size_t(lines));
}

void ResultList::truncate(qsizetype lines)
{
    if (lines >= size())
        return;
    if (lines <= 0) {
        clear();
        return;
    }
    for (size_t row = size_t(lines); row < m_rows.size(); ++row)
        m_textSize -= qsizetype(m_rows[row] & kLengthMask);
    m_rows.resize(size_t(lines));
    m_positions.resize(size_t(lines));
    const quint64 last = m_rows.back();
    const quint64 start = last >> kLengthBits;
    m_blocks.resize(size_t(start >> kBlockBits) + 1);
    m_blocks.back().resize(qsizetype((start & kBlockMask) + (last & kLengthMask)));
}

char* ResultList::room(qsizetype bytes)
{
    if (m_blocks.empty() || m_blocks.back().size() + bytes > std::max(kBlockBytes, m_blocks.back().capacity())) {
        QByteArray block;
        block.reserve(std::max(kBlockBytes, bytes));
        m_blocks.push_back(std::move(block));
    }
    QByteArray& block = m_blocks.back();
    const qsizetype at = block.size();
    block.resize(at + bytes);
    return block.data() + at;
}

void ResultList::commit(qsizetype length, qint64 position)
{
    // room() left the block `reserved` bytes longer than its lines so far.
    QByteArray& block = m_blocks.back();
    const qsizetype at = block.size() - m_reserved;
    block.resize(at + length);
    const quint64 start = (quint64(m_blocks.size() - 1) << kBlockBits) | quint64(at);
    m_rows.push_back((start << kLengthBits) | quint64(length));
    m_positions.push_back(position);
    m_textSize += length;
}

void ResultList::append(LineKind kind, const char* record, qint64 position)
{
    m_reserved = ResultLines::maxLength(kind);
    char* out = room(m_reserved);
    commit(ResultLines::write(kind, record, out), position);
}

void ResultList::appendLine(QByteArrayView line, qint64 position)
{
    // Lines stand for records of a few kilobytes; nothing longer is kept.
    const qsizetype length = std::min<qsizetype>(line.size(), qsizetype(kLengthMask));
    m_reserved = length;
    char* out = room(length);
    if (length > 0)
        std::memcpy(out, line.data(), size_t(length));
    commit(length, position);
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
    if (other.isEmpty())
        return;
    // Its blocks become these blocks' followers, shared, and its rows point into them.
    const quint64 shift = (quint64(m_blocks.size()) << kBlockBits) << kLengthBits;
    m_blocks.insert(m_blocks.end(), other.m_blocks.begin(), other.m_blocks.end());
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    for (quint64 row : other.m_rows)
        m_rows.push_back(row + shift);
    m_positions.insert(m_positions.end(), other.m_positions.begin(), other.m_positions.end());
    m_textSize += other.m_textSize;
}

namespace {
// A group's place in the sort: the first 48 bytes of its line as ranks, in
// six big-endian numbers, so that most comparisons are integer comparisons on
// memory read in order; lines that agree there are compared on the rest of
// their ranks. Ranks of missing bytes are 0, the lowest rank, so a line that
// ends first sorts first.
constexpr int kKeyWords = 6;
constexpr qsizetype kKeyBytes = kKeyWords * 8;
struct SortKey {
    quint64 words[kKeyWords];
    quint32 row; // the group whose first line it is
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
    // The lines as ranks, block by block: two lines are equal in the order
    // exactly when their ranks are equal, and memcmp on ranks is the order.
    std::vector<QByteArray> ranked;
    ranked.reserve(m_blocks.size());
    for (const QByteArray& block : m_blocks) {
        QByteArray r(block.size(), Qt::Uninitialized);
        const char* in = block.constData();
        char* out = r.data();
        for (qsizetype i = 0; i < block.size(); ++i)
            out[i] = char(ranks[uchar(in[i])]);
        ranked.push_back(std::move(r));
    }
    auto rankedLine = [&](qsizetype row) {
        const quint64 entry = m_rows[size_t(row)];
        const quint64 start = entry >> kLengthBits;
        return QByteArrayView(ranked[size_t(start >> kBlockBits)].constData() + (start & kBlockMask),
                              qsizetype(entry & kLengthMask));
    };

    // Lines equal in the order form one group (a find list repeats lines a
    // lot: the same customer's name, telephone kind and products); only the
    // groups are sorted, then each group's lines follow in archive order,
    // which keeps equal lines in archive order as the order requires.
    std::vector<quint32> groupOf(static_cast<size_t>(n));
    std::vector<quint32> firstRow; // of each group
    {
        QHash<QByteArrayView, quint32> groups;
        groups.reserve(std::min<qsizetype>(n, 1 << 16));
        for (qsizetype row = 0; row < n; ++row) {
            const QByteArrayView line = rankedLine(row);
            auto it = groups.constFind(line);
            if (it == groups.constEnd()) {
                it = groups.insert(line, quint32(firstRow.size()));
                firstRow.push_back(quint32(row));
            }
            groupOf[size_t(row)] = it.value();
        }
    }
    const size_t groupCount = firstRow.size();
    std::vector<SortKey> keys(groupCount);
    for (size_t group = 0; group < groupCount; ++group) {
        const QByteArrayView line = rankedLine(firstRow[group]);
        SortKey& key = keys[group];
        for (int w = 0; w < kKeyWords; ++w)
            key.words[w] = line.size() > w * 8 ? rankedWord(line.data() + w * 8, line.size() - w * 8) : 0;
        key.row = quint32(group);
    }
    // Groups are never equal in the order, so any sort gives the one result.
    auto less = [&](const SortKey& a, const SortKey& b) {
        for (int w = 0; w < kKeyWords; ++w)
            if (a.words[w] != b.words[w])
                return a.words[w] < b.words[w];
        const QByteArrayView la = rankedLine(firstRow[a.row]);
        const QByteArrayView lb = rankedLine(firstRow[b.row]);
        const qsizetype common = std::min(la.size(), lb.size());
        if (common > kKeyBytes) {
            const int c = std::memcmp(la.data() + kKeyBytes, lb.data() + kKeyBytes, size_t(common - kKeyBytes));
            if (c != 0)
                return c < 0;
        }
        return la.size() < lb.size();
    };
    // Many groups are sorted in two halves at once, then merged.
    const auto middle = keys.begin() + qsizetype(keys.size() / 2);
    if (groupCount >= 65536 && QThread::idealThreadCount() > 1) {
        std::thread other([&] { std::sort(middle, keys.end(), less); });
        std::sort(keys.begin(), middle, less);
        other.join();
        std::inplace_merge(keys.begin(), middle, keys.end(), less);
    } else {
        std::sort(keys.begin(), keys.end(), less);
    }
    ranked = {}; // let go before the sorted copy is made

    // Where each group's lines start in the sorted list, then every line in
    // archive order to its group's next place.
    std::vector<qsizetype> lines(groupCount, 0);
    for (quint32 group : groupOf)
        ++lines[group];
    std::vector<qsizetype> startOf(groupCount);
    qsizetype at = 0;
    for (const SortKey& key : keys) { // key.row is the group here
        startOf[key.row] = at;
        at += lines[key.row];
    }
    std::vector<quint32> order(static_cast<size_t>(n));
    for (qsizetype row = 0; row < n; ++row)
        order[size_t(startOf[groupOf[size_t(row)]]++)] = quint32(row);

    ResultList sorted;
    sorted.reserve(n, m_textSize);
    for (quint32 row : order)
        sorted.appendLine(bytes(row), position(row));
    *this = std::move(sorted);
}
