#pragma once

#include <cstddef>
#include <span>
#include <string>

// A shared library loaded from bytes the program carries, so that the program stays one file
// (a self-update replaces exactly one file) while the libraries the library needs are mapped
// only when it is loaded.
//
// The bytes go into an anonymous memory file that the dynamic loader opens by its /proc path.
// Where that cannot be done (no memory files, a policy against executable ones, no /proc), they
// go into a private file in the user's runtime folder ($XDG_RUNTIME_DIR), named by the
// library's build ID and reused by later starts of the same build.
//
// A loaded library stays loaded, and its file open, until the process ends: the windows' code
// runs until then, and debuggers and the sanitizers' symbolizer find it by that file.
class TEmbeddedLibrary
{
public:
    // `name` labels the memory file in /proc/<pid>/maps. Failure leaves the library unloaded,
    // with Error() saying why.
    TEmbeddedLibrary(const char *name, std::span<const std::byte> image);
    ~TEmbeddedLibrary();
    TEmbeddedLibrary(const TEmbeddedLibrary &) = delete;
    TEmbeddedLibrary &operator=(const TEmbeddedLibrary &) = delete;

    // Null when the library did not load or lacks the symbol; Error() then says why.
    void *Symbol(const char *name);
    const std::string &Error() const { return FError; }

private:
    bool LoadFromMemoryFile(const char *name, std::span<const std::byte> image);
    bool LoadFromRuntimeFile(std::span<const std::byte> image, const std::string &runtimeFolder);
    bool Open(const std::string &path);

    // Held for the life of the process once the library loaded (see above).
    int FFile = -1;
    void *FHandle = nullptr;
    std::string FError;
};
