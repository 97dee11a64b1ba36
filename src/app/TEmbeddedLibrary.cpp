#include "TEmbeddedLibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Kernels from 6.3 know these; older headers do not.
#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U
#endif
#ifndef F_SEAL_EXEC
#define F_SEAL_EXEC 0x0020
#endif

namespace {

std::string systemError(const char *what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeAll(int file, std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// True when the open file holds exactly these bytes.
bool holds(int file, std::span<const std::byte> bytes)
{
    struct stat status
    {
    };
    if (fstat(file, &status) != 0 || status.st_size != static_cast<off_t>(bytes.size()))
        return false;
    std::vector<std::byte> buffer(1 << 16);
    for (off_t at = 0; at < status.st_size;) {
        const ssize_t got = pread(file, buffer.data(), buffer.size(), at);
        if (got <= 0 || std::memcmp(buffer.data(), bytes.data() + at, static_cast<std::size_t>(got)) != 0)
            return false;
        at += got;
    }
    return true;
}

// The user's own folder for files of a session: it must be a folder of this user that no one
// else may enter, or a file there could be swapped before it is loaded.
bool isPrivateFolder(const std::string &folder)
{
    struct stat status
    {
    };
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// A memory file that can hold a loadable library. Kernels before 6.3 reject MFD_EXEC: the file
// is then made as those kernels make every memory file.
int createMemoryFile(const char *name)
{
    const int file = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    if (file >= 0 || errno != EINVAL)
        return file;
    return memfd_create(name, MFD_CLOEXEC);
}

// The GNU build ID of an ELF image in hexadecimal, empty when it carries none.
std::string buildIdOf(std::span<const std::byte> image)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(image.data());
    if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes, ELFMAG, SELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64)
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, bytes, sizeof header);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        const std::size_t at = header.e_phoff + std::size_t(i) * header.e_phentsize;
        if (at + sizeof(Elf64_Phdr) > image.size())
            return {};
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes + at, sizeof segment);
        if (segment.p_type != PT_NOTE || segment.p_offset + segment.p_filesz > image.size())
            continue;
        // Notes: a header, the name and the description, each padded to four bytes.
        for (std::size_t note = segment.p_offset; note + sizeof(Elf64_Nhdr) <= segment.p_offset + segment.p_filesz;) {
            Elf64_Nhdr noteHeader;
            std::memcpy(&noteHeader, bytes + note, sizeof noteHeader);
            const std::size_t name = note + sizeof noteHeader;
            const std::size_t description = name + ((noteHeader.n_namesz + 3) & ~3U);
            const std::size_t next = description + ((noteHeader.n_descsz + 3) & ~3U);
            if (next > segment.p_offset + segment.p_filesz)
                break;
            if (noteHeader.n_type == NT_GNU_BUILD_ID && noteHeader.n_namesz == 4
                && std::memcmp(bytes + name, "GNU", 4) == 0) {
                std::string hex;
                for (std::size_t k = 0; k < noteHeader.n_descsz; ++k) {
                    char digits[3];
                    std::snprintf(digits, sizeof digits, "%02x", bytes[description + k]);
                    hex += digits;
                }
                return hex;
            }
            note = next;
        }
    }
    return {};
}

} // namespace

TEmbeddedLibrary::TEmbeddedLibrary(const char *name, std::span<const std::byte> image)
{
    if (LoadFromMemoryFile(name, image))
        return;
    const std::string memoryFileError = FError;
    const char *runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (!LoadFromRuntimeFile(image, runtimeFolder ? runtimeFolder : ""))
        FError = memoryFileError + "; " + FError;
}

TEmbeddedLibrary::~TEmbeddedLibrary()
{
    if (!FHandle && FFile >= 0)
        close(FFile);
}

void *TEmbeddedLibrary::Symbol(const char *name)
{
    if (!FHandle)
        return nullptr;
    void *symbol = dlsym(FHandle, name);
    if (!symbol) {
        const char *error = dlerror();
        FError = error ? error : "the dynamic loader gave no reason";
    }
    return symbol;
}

bool TEmbeddedLibrary::LoadFromMemoryFile(const char *name, std::span<const std::byte> image)
{
    FFile = createMemoryFile(name);
    if (FFile < 0) {
        FError = systemError("cannot create a memory file");
        return false;
    }
    // Through the process id rather than /proc/self, the path still names this file when a
    // debugger or the sanitizers' symbolizer, which run as other processes, open it.
    // Once written, the file's execute bits are sealed where the kernel offers the seal (some
    // kernels seal writing with it); a file without the seal loads all the same.
    if (writeAll(FFile, image)) {
        fcntl(FFile, F_ADD_SEALS, F_SEAL_EXEC);
        if (Open("/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(FFile)))
            return true;
    } else {
        FError = systemError("cannot write the library into memory");
    }
    close(FFile);
    FFile = -1;
    return false;
}

bool TEmbeddedLibrary::LoadFromRuntimeFile(std::span<const std::byte> image, const std::string &runtimeFolder)
{
    const std::string buildId = buildIdOf(image);
    if (buildId.empty()) {
        FError = "the library carries no build ID";
        return false;
    }
    if (runtimeFolder.empty() || !isPrivateFolder(runtimeFolder)) {
        FError = "no private runtime folder (XDG_RUNTIME_DIR) to put the library in";
        return false;
    }
    const std::string path = runtimeFolder + "/vantelo-window-" + buildId + ".so";
    // An earlier start of this build left the same bytes: they are loaded as they are, also
    // while another window of this build has them loaded.
    FFile = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (FFile >= 0 && holds(FFile, image))
        return Open(path);
    if (FFile >= 0)
        close(FFile);
    // Written in full under a name of its own, then put in place: nobody loads half a file.
    const std::string partial = path + "." + std::to_string(getpid());
    FFile = open(partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (FFile < 0) {
        FError = systemError(("cannot create " + partial).c_str());
        return false;
    }
    if (!writeAll(FFile, image) || std::rename(partial.c_str(), path.c_str()) != 0) {
        FError = systemError(("cannot write " + path).c_str());
        unlink(partial.c_str());
        return false;
    }
    return Open(path);
}

bool TEmbeddedLibrary::Open(const std::string &path)
{
    // Qt Gui and Qt Core keep pointers into the libraries loaded with this one (type
    // registrations, the platform plugin's hooks) until the process ends: unloading them on
    // the way out would leave those pointers dangling during exit.
    FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!FHandle) {
        const char *error = dlerror();
        FError = error ? error : "the dynamic loader gave no reason";
        return false;
    }
    FError.clear();
    return true;
}
