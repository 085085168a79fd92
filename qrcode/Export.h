// SPDX-License-Identifier: MIT
#pragma once

// QRCODE_API marks what the encoder library offers to other programs: its public functions and
// classes. The shared library exports only these; everything else in it stays hidden. In the
// static library the mark has no effect.
#if defined(TAVOLUX_QRCODE_STATIC)
#define QRCODE_API
#elif defined(_WIN32)
#if defined(TAVOLUX_QRCODE_BUILDING)
#define QRCODE_API __declspec(dllexport)
#else
#define QRCODE_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define QRCODE_API __attribute__((visibility("default")))
#else
#define QRCODE_API
#endif
