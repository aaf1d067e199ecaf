#include "formats/import/libspectrumaccess.h"

namespace rastrel {

namespace {

libspectrum_error silently(libspectrum_error error, const char*, va_list) { return error; }

LibspectrumType identify(const std::uint8_t* bytes, std::size_t size, const char* fileName)
{
    LibspectrumType type;
    if (!libspectrumReady() ||
        libspectrum_identify_file_with_class(&type.id, &type.kind, fileName, bytes, size) != LIBSPECTRUM_ERROR_NONE)
        return {};
    return type;
}

}  // namespace

bool libspectrumReady()
{
    static const bool ready = [] {
        libspectrum_error_function = silently;
        return libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
    }();
    return ready;
}

LibspectrumType identifiedType(const std::vector<std::uint8_t>& bytes, const char* fileName)
{
    return identify(bytes.data(), bytes.size(), fileName);
}

LibspectrumType signatureType(const std::vector<std::uint8_t>& bytes)
{
    const LibspectrumType type = identify(bytes.data(), bytes.size(), nullptr);
    switch (type.id) {
    case LIBSPECTRUM_ID_TAPE_TZX:
    case LIBSPECTRUM_ID_TAPE_PZX:
    case LIBSPECTRUM_ID_TAPE_CSW:
    case LIBSPECTRUM_ID_SNAPSHOT_SZX:
        return type;
    default:
        return {};
    }
}

LibspectrumType extensionType(const std::string& fileName)
{
    const std::uint8_t nothing = 0;
    return identify(&nothing, 0, fileName.c_str());
}

}  // namespace rastrel
