// The model file's text read from and written to the host, with the file's name in every fault.
#include "exchange/model_file_store.h"

#include "host/file_faults.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// A model file of the seven keys is a few hundred bytes.
constexpr std::size_t maxModelFileBytes = 1 << 20;

}  // namespace

ModelFile readModelFile(const std::string& path, const ModelParameters& start) {
    std::string text;
    if (const auto fault = readWholeText(path, maxModelFileBytes, text)) throw FileError(*fault);
    try {
        return parseModelFile(text, start);
    } catch (const ModelFileError& error) {
        throw FileError(shownInput(path) + " line " + std::to_string(error.line()) + ": " +
                        error.what());
    }
}

void saveModelFile(const std::string& path, const ModelParameters& parameters,
                   std::optional<Geometry> geometry) {
    if (const auto fault = replaceFileWhole(path, modelFileText(parameters, geometry)))
        throw FileError(*fault);
}

}  // namespace quentaro
