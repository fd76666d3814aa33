// Headers that most logic tests include, compiled once for all of them.
// Only a speed-up: every test still includes what it uses itself.
#pragma once

#include "pch_logic.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
