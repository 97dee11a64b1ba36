#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

// A shared library loaded from bytes the program carries, so that the program stays one file
// (a self-update replaces exactly one file) while the libraries the library needs are mapped
// only when it is loaded. The bytes go into an anonymous memory file that the dynamic loader
// opens by its /proc path.
class TEmbeddedLibrary
{
public:
    // `name` labels the memory file in /proc/<pid>/maps. Failure leaves the library unloaded,
    // with Error() saying why.
    TEmbeddedLibrary(const char *name, std::span<const std::byte> image);

    // Null when the library did not load or lacks the symbol; Error() then says why.
    void *Symbol(const char *name);
    const std::string &Error() const { return FError; }

private:
    class TFileDescriptor
    {
    public:
        explicit TFileDescriptor(int descriptor);
        ~TFileDescriptor();
        TFileDescriptor(const TFileDescriptor &) = delete;
        TFileDescriptor &operator=(const TFileDescriptor &) = delete;

        int Get() const { return FDescriptor; }

    private:
        int FDescriptor;
    };

    struct TRelease
    {
        void operator()(void *handle) const;
    };

    bool WriteImage(std::span<const std::byte> image);
    std::string LoaderPath() const;
    void TakeLoaderError();

    // Declared before the handle, so that it closes after the handle is released.
    TFileDescriptor FFile;
    std::unique_ptr<void, TRelease> FHandle;
    std::string FError;
};
