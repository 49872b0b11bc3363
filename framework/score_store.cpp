// The best-score store: where the score files live, how their text reads, and how a new best
// replaces a lower one.
#include "framework/score_store.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "framework/decimal.h"
#include "platform/files.h"

namespace gamecore {

namespace {

const char* const productFolderName = "Quorbel";
const char* const scoreFileSuffix = ".score";
const char* const lineEnd = "\r\n";

// A score file holds at most a sign, ten digits and a line end; reading a bounded prefix keeps
// a huge file put there by mistake from being read whole.
constexpr std::size_t scoreFilePrefixBytes = 64;

// Optional white space, an optional sign and at least one digit; what follows is ignored. A
// number outside int is no score rather than a clamped or wrapped one, and so is a number that
// runs into the end of a full prefix, because its true value cannot be known.
std::optional<int> parseScore(const std::string& text, bool prefixFull)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t firstDigit = at;
    // The magnitude of INT_MIN is one more than INT_MAX, so the bound depends on the sign.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    if (at == firstDigit || (prefixFull && at == text.size())) return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> readScore(const std::string& path)
{
    const auto text = platform::readFilePrefix(path, scoreFilePrefixBytes);
    if (!text) return std::nullopt;
    return parseScore(*text, text->size() == scoreFilePrefixBytes);
}

using TimePoint = std::chrono::steady_clock::time_point;

// A score storeBest could not store because another writer held its file, per game id; at most
// one per game, the highest, since a lower one could never replace it.
struct KeptBest {
    std::string id;
    int score;
};
std::vector<KeptBest> keptBests;
TimePoint nextKeptRetry{};

// One try to store score as game id's best, waiting for the file's lock until deadline. False
// only when the lock stayed busy: every other outcome (stored, not higher, failed) is final.
bool tryToStore(std::string_view id, int score, TimePoint deadline)
{
    std::string folder = saveFolder(true);
    if (folder.empty()) folder = programFolder();
    const std::string path = scoreFilePath(folder, id);
    // Two copies of a game each compare their runs with the best they loaded at start, so the
    // file itself decides: one writer at a time reads it and replaces it only with a higher
    // score. A failed write is lost for later runs only; the game keeps the score in memory.
    const platform::WriteLockAttempt attempt = platform::FileWriteLock::take(path, deadline);
    if (!attempt.lock) return !attempt.busy;
    if (const auto stored = readScore(path); stored && *stored >= score) return true;
    platform::replaceFileAtomically(*attempt.lock, decimal(score) + lineEnd);
    return true;
}

// Tries every kept score once with the same deadline, keeping those whose lock is still busy.
void tryKeptBests(TimePoint deadline)
{
    std::erase_if(keptBests, [deadline](const KeptBest& kept) { return tryToStore(kept.id, kept.score, deadline); });
}

}  // namespace

std::string saveFolder(bool create)
{
    const std::string dataFolder = platform::userDataFolder();
    if (dataFolder.empty()) return {};
    const std::string folder = dataFolder + "/" + productFolderName;
    // A failure shows later, when the score file cannot be written there.
    if (create) platform::createFolders(folder);
    return folder + "/";
}

std::string programFolder() { return platform::programFolder(); }

std::string scoreFilePath(const std::string& folder, std::string_view id)
{
    return folder + std::string(id) + scoreFileSuffix;
}

int loadBest(std::string_view id)
{
    if (const std::string folder = saveFolder(false); !folder.empty()) {
        if (const auto score = readScore(scoreFilePath(folder, id))) return *score;
    }
    return readScore(scoreFilePath(programFolder(), id)).value_or(0);
}

void storeBest(std::string_view id, int score)
{
    // A score of the same game that is still kept goes with this one: the higher of the two is
    // what the file must end up with.
    const auto kept = std::find_if(keptBests.begin(), keptBests.end(), [id](const KeptBest& k) { return k.id == id; });
    if (kept != keptBests.end()) {
        score = std::max(score, kept->score);
        keptBests.erase(kept);
    }
    const TimePoint now = std::chrono::steady_clock::now();
    if (tryToStore(id, score, now + frameLockWait)) return;
    keptBests.push_back({std::string(id), score});
    nextKeptRetry = now + keptRetryInterval;
}

void storeKeptBests(TimePoint now)
{
    if (keptBests.empty() || now < nextKeptRetry) return;
    nextKeptRetry = now + keptRetryInterval;
    tryKeptBests(std::chrono::steady_clock::now() + frameLockWait);
}

void storeKeptBestsBeforeExit() { tryKeptBests(std::chrono::steady_clock::now() + keptExitWait); }

}  // namespace gamecore
