// lutconvert: rewrites a raw LUT colour table (3-byte entries, no header) as a palette
// of exactly 256 entries; entries 250 to 255 repeat entry 249.
//
// The new table goes to a temporary file in the same folder, which then replaces the
// original by a rename: a failed write never leaves a truncated LUT behind. The rename
// needs only the folder's permission, so the file itself is first opened for writing
// (without truncating it): a file the user may not write is not replaced.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kEntries = 256;
constexpr int kEntrySize = 3;
constexpr int kLastRead = 249;   // entries after this one repeat it

void PrintUsage(int argc, const char* program)
{
    std::printf(" Error in argument %d\n", argc);
    std::printf(" WAY OF USE: %s <LUTFileName>\n", program);
}

// The file name in memory of its own; nullptr (with exitCode set) on failure.
char* GetLutFileName(int argc, char** argv, int& exitCode)
{
    if (argc != 2) {
        PrintUsage(argc, argc > 0 ? argv[0] : "lutconvert");
        exitCode = -1;
        return nullptr;
    }
    const size_t len = std::strlen(argv[1]);
    char* name = static_cast<char*>(std::malloc(len + 1));
    if (!name) {
        exitCode = -2;
        return nullptr;
    }
    std::memcpy(name, argv[1], len + 1);
    return name;
}

// Reads entries until the end of the file; the end test comes before each read, so a
// file of n whole entries prints n + 1 dots. Data beyond 256 entries is ignored: one
// pass past the table notices it, then reading stops. False on a read error (a
// folder, a failing disk): such a file must not be rewritten from a partial table.
bool ReadTable(std::FILE* f, unsigned char (&table)[kEntries][kEntrySize])
{
    unsigned char spare[kEntrySize];
    std::printf("Reading");
    for (int slot = 0; slot <= kEntries && !std::feof(f); ++slot) {
        std::printf(".");
        unsigned char* dest = slot < kEntries ? table[slot] : spare;
        std::fread(dest, 1, kEntrySize, f);
        if (std::ferror(f)) return false;
    }
    std::printf("\n");
    return true;
}

// The folder part of a path, with its trailing slash ("" for the current folder).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

enum class WriteResult { Ok, CannotOpen, WriteFailed };

// Writes the table to a new file beside `target` and renames it over `target`,
// keeping the original's owner (where allowed) and permission bits. A symbolic link
// is followed, so the file it points to is replaced and the link stays.
WriteResult WriteTableReplacing(const char* target,
                                const unsigned char (&table)[kEntries][kEntrySize])
{
    std::string path = target;
    if (char* real = realpath(target, nullptr)) {
        path = real;
        std::free(real);
    }
    const int probe = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return WriteResult::CannotOpen;
    close(probe);
    std::string tmp = FolderOf(path) + ".lutconvert-XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return WriteResult::CannotOpen;

    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        // Only root may hand the file to another owner; the mode is kept anyway.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {}
        fchmod(fd, st.st_mode & 07777);
    }

    std::FILE* out = fdopen(fd, "wb");
    if (!out) {
        close(fd);
        unlink(tmp.c_str());
        return WriteResult::CannotOpen;
    }
    const size_t written = std::fwrite(table, kEntrySize, kEntries, out);
    bool ok = written == size_t(kEntries);
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return WriteResult::WriteFailed;
    }
    return WriteResult::Ok;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    char* name = GetLutFileName(argc, argv, exitCode);
    if (!name) return exitCode;

    std::printf(" Converting LUT file '%s' to 256 entries palette (LUT)\n", name);

    std::FILE* in = std::fopen(name, "rb");
    if (!in) {
        std::fflush(stdout);
        std::fprintf(stderr, "No way for opening LUT file '%s'\n", name);
        std::free(name);
        return -1;
    }
    // Slots the file does not supply are written as zero bytes.
    unsigned char table[kEntries][kEntrySize] = {};
    const bool readOk = ReadTable(in, table);
    std::fclose(in);
    if (!readOk) {
        std::printf("\n");
        std::fflush(stdout);
        std::fprintf(stderr, "No way for opening LUT file '%s'\n", name);
        std::free(name);
        return -1;
    }

    for (int i = kLastRead + 1; i < kEntries; ++i)
        std::memcpy(table[i], table[kLastRead], kEntrySize);

    std::printf("-Writing-");
    std::fflush(stdout);
    switch (WriteTableReplacing(name, table)) {
    case WriteResult::Ok:
        break;
    case WriteResult::CannotOpen:
        std::fprintf(stderr, "No way for opening LUT file '%s'\n", name);
        std::free(name);
        return -1;
    case WriteResult::WriteFailed:
        std::fprintf(stderr, "Error when writing LUT file '%s'\n", name);
        std::free(name);
        return -1;
    }
    std::free(name);
    return 0;
}
