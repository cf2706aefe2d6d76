// Precompiled for every test executable: the library set plus GoogleTest and the Qt
// headers the fixtures use.
#pragma once
#ifdef __cplusplus
#include "AxPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <thread>
#endif
