#include "TEmbeddedLibrary.h"

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

TEmbeddedLibrary::TFileDescriptor::TFileDescriptor(int descriptor)
    : FDescriptor(descriptor)
{
}

TEmbeddedLibrary::TFileDescriptor::~TFileDescriptor()
{
    if (FDescriptor >= 0)
        close(FDescriptor);
}

void TEmbeddedLibrary::TRelease::operator()(void *handle) const
{
    dlclose(handle);
}

TEmbeddedLibrary::TEmbeddedLibrary(const char *name, std::span<const std::byte> image)
    : FFile(memfd_create(name, MFD_CLOEXEC))
{
    if (FFile.Get() < 0) {
        FError = std::string("cannot create a memory file: ") + std::strerror(errno);
        return;
    }
    if (!WriteImage(image))
        return;
    // Qt Gui and Qt Core keep pointers into the libraries loaded with this one (type
    // registrations, the platform plugin's hooks) until the process ends: unloading them on
    // the way out would leave those pointers dangling during exit.
    FHandle.reset(dlopen(LoaderPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!FHandle)
        TakeLoaderError();
}

void *TEmbeddedLibrary::Symbol(const char *name)
{
    if (!FHandle)
        return nullptr;
    void *symbol = dlsym(FHandle.get(), name);
    if (!symbol)
        TakeLoaderError();
    return symbol;
}

bool TEmbeddedLibrary::WriteImage(std::span<const std::byte> image)
{
    while (!image.empty()) {
        const ssize_t written = write(FFile.Get(), image.data(), image.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            FError = std::string("cannot write the library into memory: ") + std::strerror(errno);
            return false;
        }
        image = image.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The loader keeps this path as the library's name. Through the process id rather than
// /proc/self it still names this file when a debugger or the sanitizers' symbolizer, which
// run as other processes, open it; the file stays open for as long as this object lives.
std::string TEmbeddedLibrary::LoaderPath() const
{
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(FFile.Get());
}

void TEmbeddedLibrary::TakeLoaderError()
{
    const char *error = dlerror();
    FError = error ? error : "the dynamic loader gave no reason";
}
