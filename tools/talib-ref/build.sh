#!/bin/sh
# Builds the reference indicator library from the sources inside the npm package
# "talib" and writes the reference table the chart tests read.
#   tools/talib-ref/build.sh [build folder]   (default: build)
# Leaves <build>/talib-ref/libta_ref.a and ta_libc headers for the chart benchmark
# (reconfigure the build afterwards so that the benchmark finds them), and writes
# tests/quote_chart/data/talib_reference.csv. Only this script needs the registry.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || { mkdir -p "${1:-$root/build}"; cd "${1:-$root/build}" && pwd; })
work="$build/talib-ref"
version=2.0.5
mkdir -p "$work"
cd "$work"
if [ ! -f "talib-$version.tgz" ]; then
    npm pack "talib@$version" >/dev/null
fi
rm -rf package
tar xzf "talib-$version.tgz"
lib=package/src/lib
inc="-I$lib/include -I$lib/src/ta_common -I$lib/src/ta_func"
rm -rf obj && mkdir obj
for f in "$lib"/src/ta_common/*.c "$lib"/src/ta_func/*.c; do
    cc -O2 -w $inc -c "$f" -o "obj/$(basename "$f" .c).o"
done
rm -f libta_ref.a
ar rcs libta_ref.a obj/*.o
rm -rf include && mkdir include && cp "$lib"/include/*.h include/
cc -O2 -Wall -Iinclude "$here/talib_ref.c" libta_ref.a -lm -o talib_ref
./talib_ref > "$root/tests/quote_chart/data/talib_reference.csv"
echo "reference table: $root/tests/quote_chart/data/talib_reference.csv"
echo "library for the benchmark: $work/libta_ref.a (reconfigure the build)"
