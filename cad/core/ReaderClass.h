#pragma once

// The reader class hook: a receiver of drawing text (a document or a shape) names the reader that
// reads text into it. A reader class is a factory that creates a reader in file or paste mode.

#include <memory>

class TLReader;

using TLReaderClass = std::unique_ptr<TLReader> (*)(bool fileMode);

// The reader class of reader type R, e.g. readerClassOf<TLCadReader>().
template <class R> TLReaderClass readerClassOf() {
    return [](bool fileMode) -> std::unique_ptr<TLReader> { return std::make_unique<R>(fileMode); };
}
