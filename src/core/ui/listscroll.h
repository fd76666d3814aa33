// The horizontal scroll extent of a list box, shared by the windows that list
// files and lines wider than their box.
#pragma once

class QListWidget;

// Sets the list's horizontal scroll extent to its widest item plus 10 pixels
// (0 for an empty list) and gives that extent.
int SetListScroll(QListWidget *list);
