#pragma once

/// Gives a definition C linkage and lets it out of its library. Everything else is hidden.
#ifdef _WIN32
#define QUARN_EXPORT extern "C" __declspec(dllexport)
#else
#define QUARN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

/// Declares a function of a companion library.
#ifdef _WIN32
#define QUARN_API extern "C"
#else
#define QUARN_API QUARN_EXPORT
#endif
