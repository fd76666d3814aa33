// The calls the results window makes into subsystems above it.
#pragma once

#include <functional>

class QWidget;

struct ResultsHooks {
    // Publishing: the upload offered when the window closes (null: not offered).
    std::function<void(QWidget *parent)> uploadResults;
};

ResultsHooks &TheResultsHooks();
