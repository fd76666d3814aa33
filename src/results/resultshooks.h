// The calls the results window makes into subsystems above it.
#pragma once

#include <functional>

class QWidget;

struct ResultsHooks {
    // Publishing: the upload offered when the window closes (null: not offered).
    std::function<void(QWidget *parent)> uploadResults;
    // Publishing: the "Export" menu's BridgeWebs file and upload, and the
    // "WebPages" menu's results page (null: the items stay disabled).
    std::function<void(QWidget *parent)> exportBridgeWebs;
    std::function<void(QWidget *parent)> webResults;
};

ResultsHooks &TheResultsHooks();
