#pragma once
// AX_ADDRESS_SANITIZER is 1 in a program built with the address sanitizer (gcc and clang
// announce it differently), else 0.
#if defined(__SANITIZE_ADDRESS__)
#define AX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef AX_ADDRESS_SANITIZER
#define AX_ADDRESS_SANITIZER 0
#endif
