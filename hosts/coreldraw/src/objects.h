// Factories of the simulated host's automation objects; each returns a new object with one reference.
#pragma once
#include <oaidl.h>

#include <memory>

#include "model.h"

namespace orvan::corelsim {

IDispatch* NewApplication();
IDispatch* NewDocumentObject(std::shared_ptr<Document> document);
IDispatch* NewLayerObject(std::shared_ptr<Document> document, std::shared_ptr<Layer> layer);
IDispatch* NewSelectionObject(std::shared_ptr<Document> document);
IDispatch* NewCommandBarsObject();
IDispatch* NewFrameWorkObject();

}  // namespace orvan::corelsim
