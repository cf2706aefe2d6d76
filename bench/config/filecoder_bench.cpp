// Decoding a 1-MB encoded configuration file. Reference: OpenSSL's
// EVP_DecodeBlock over standard Base64 of the same size - the limit for the
// table Base64 step, which dominates the coder.
#include "config/AxFileCoder.h"
#include "config/Base64.h"
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <vector>

namespace {
const QByteArray kKey = "rKVeHuR8nZxqyGVAtVS4ehhZFeiCA1SG";

QByteArray data1MB() {
    QByteArray d(1 << 20, '\0');
    for (int i = 0; i < d.size(); ++i) d[i] = char((i * 2654435761u) >> 24);
    return d;
}

void BM_FileCoderDecode_1MB(benchmark::State& state) {
    const QByteArray encoded = ax::AxFileCoder::encode(data1MB(), kKey);
    for (auto _ : state) {
        auto out = ax::AxFileCoder::decode(encoded, kKey);
        benchmark::DoNotOptimize(out->data());
    }
    state.SetBytesProcessed(state.iterations() * encoded.size());
}

void BM_FileCoderEncode_1MB(benchmark::State& state) {
    const QByteArray data = data1MB();
    for (auto _ : state) {
        auto out = ax::AxFileCoder::encode(data, kKey);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_TableBase64Decode_1MB(benchmark::State& state) {
    const QByteArray text = ax::Base64::Base64EncodeWithChars(data1MB(), ax::AxFileCoder::codeTable());
    for (auto _ : state) {
        auto out = ax::Base64::Base64DecodeWithChars(text, ax::AxFileCoder::codeTable());
        benchmark::DoNotOptimize(out->data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Reference_EVP_DecodeBlock_1MB(benchmark::State& state) {
    const QByteArray text = data1MB().toBase64();
    std::vector<unsigned char> out(size_t(text.size()) / 4 * 3 + 3);
    for (auto _ : state) {
        const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.constData()),
                                      int(text.size()));
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
} // namespace

BENCHMARK(BM_FileCoderDecode_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileCoderEncode_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableBase64Decode_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_EVP_DecodeBlock_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
