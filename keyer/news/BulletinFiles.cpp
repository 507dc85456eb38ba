/*
 * Copies a file in chunks to a hidden ".part" file, reporting progress after each chunk, and
 * renames that file to the target as the last step. Each exit after the temporary file is opened,
 * other than success, tries to remove it.
 */
#include "news/BulletinFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace vesk {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;

CopyResult Failure(const std::filesystem::path& temp, const std::string& why) {
    // A local error code keeps a failed removal from replacing the reason already put into why.
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return {CopyOutcome::Failed, why};
}

}  // namespace

CopyResult CopyWithProgress(const std::filesystem::path& from, const std::filesystem::path& to,
                            ProgressDisplay* progress) {
    std::error_code ec;
    const std::uintmax_t total = std::filesystem::file_size(from, ec);
    if (ec) return {CopyOutcome::Failed, from.string() + ": " + ec.message()};
    std::ifstream in(from, std::ios::binary);
    if (!in) return {CopyOutcome::Failed, from.string() + ": " + std::strerror(errno)};
    // Being in the target's own folder keeps the rename within one directory. "News/a.mp3" is
    // written as "News/.a.mp3.part".
    const std::filesystem::path temp = to.parent_path() / ("." + to.filename().string() + ".part");
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Failure(temp, temp.string() + ": " + std::strerror(errno));
    std::vector<char> chunk(kChunkBytes);
    std::uintmax_t done = 0;
    if (progress && !progress->Advance(0, total)) {
        out.close();
        std::filesystem::remove(temp, ec);
        return {CopyOutcome::Cancelled, {}};
    }
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // still count: 600 KiB arrives as 256, 256 and 88.
        if (got <= 0) break;
        if (!out.write(chunk.data(), got))
            return Failure(temp, to.string() + ": the copy could not be written");
        done += static_cast<std::uintmax_t>(got);
        if (progress && !progress->Advance(done, total)) {
            out.close();
            std::filesystem::remove(temp, ec);
            return {CopyOutcome::Cancelled, {}};
        }
    }
    // Comparing with the size taken at the start also catches a source that grew or shrank
    // meanwhile.
    if (in.bad() || done != total)
        return Failure(temp, from.string() + ": the file could not be read whole");
    out.flush();
    out.close();
    // Buffered bytes may fail only on flush or close, so the stream is tested after both and
    // before the rename.
    if (!out) return Failure(temp, to.string() + ": the copy could not be written");
    std::filesystem::rename(temp, to, ec);
    if (ec) return Failure(temp, to.string() + ": " + ec.message());
    return {CopyOutcome::Copied, {}};
}

}  // namespace vesk
