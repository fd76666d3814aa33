// The figures of the published pages and files, written as the results
// window shows them: a total kept in single precision reads 142.4, not the
// 142.399993896484 that its binary value spells out in full.
#pragma once

#include <QString>

class Value;

// The general format (no needless zeros, a point whatever the locale). A
// value that single precision holds exactly is taken as a single-precision
// figure and shown with the 7 significant digits that precision carries;
// any other value keeps up to 15. Whole numbers are never cut.
QString FigureText(double n);
// A number as above; a text as it is; Empty and Null as "".
QString FigureText(const Value &v);
