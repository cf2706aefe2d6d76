#!/usr/bin/env bash
# Builds and starts the client against the test peer on loopback. In a desktop
# session it opens a phone-sized window; without a display it runs offscreen.
# Extra arguments go to the client (e.g. --screenshot shot.png, --quit-after 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# clang, as the benchmarks and CI build (scripts/bench.sh, scripts/test.sh): one compiler for
# every build, so the benchmarks' figures are those of the client that runs.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/release -j "${AX_BUILD_JOBS:-$(nproc)}" --target axclient axpeer ax-filecoder
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi

data="${AX_DATA_DIR:-$HOME/.local/share/axclient}"
mkdir -p "$data"
# AX_EDITION=club: the club edition ("jrou"). Its deployment's requirements put the club's
# introduction, information products and realtime news in front of the package's home
# tiles; they stand in the data root's Documents folder (as a downloaded configuration
# would) while the club edition runs, and go again when another edition starts.
edition=()
club_marker="$data/Documents/.club-edition-requirements"
if [ "${AX_EDITION:-}" = club ]; then
  mkdir -p "$data/Documents"
  club_req=$(mktemp)
  sed 's|<desktop>|<desktop>\n\t\t\t<item id="1-40" name="岱舟策" img="home_club" himg=""/>\n\t\t\t<item id="1-41" name="资讯产品" img="home_club_info" himg=""/>\n\t\t\t<item id="1-44" name="实时资讯" img="home_club_realtime" himg=""/>|' \
    bundle/requirementscfg.xml >"$club_req"
  build/release/tools/filecoder/ax-filecoder encode --key bundle/ax20120918.txt "$club_req" "$data/Documents/requirementscfg.xml.encode"
  rm -f "$club_req"
  touch "$club_marker"
  edition=(--rt custumer_type_flag=jrou
           --rt "qelvinfo_market_type=岱舟策资讯-9100-false,营业部岱舟策-9200-true"
           --rt "qelvrealtime_market_type=盘中快讯-9120")
elif [ -e "$club_marker" ]; then
  rm -f "$data/Documents/requirementscfg.xml.encode" "$club_marker"
fi
# AX_PEER_ARGS: extra options of the peer (e.g. --fault 103:302:silent to try an order that is never answered).
source scripts/test-peer.sh
# shellcheck disable=SC2086
start_test_peer build/release/tools/peer/axpeer "$data" ${AX_PEER_ARGS:-} || exit 1
trap 'kill $peer_pid 2>/dev/null || true; rm -f "$peer_out"' EXIT
echo "test peer: tcp $tcp, tls $tls, http $http"

build/release/src/app/axclient --data "$data" \
  "${client_settings[@]}" \
  --rt "new_stock_calendar_quote_url=https://127.0.0.1:$https/token?,https://127.0.0.1:$https" \
  --rt "new_stock_snapshot_url=https://127.0.0.1:$https" \
  --rt "new_stock_calendar_aes_key=0123456789abcdef" \
  --rt "nelk_agreement_url=日日丰储业务协议|$web/agreement/nelk.html;报价回购风险揭示书|$web/agreement/nelk-risk.html" \
  --rt "cash_register_protocol_content=现金管理及快速取现业务协议;$web/agreement/cash.html" \
  --rt "trade_electronic_contract=开放式基金定投业务风险揭示书|$web/agreement/fixinvest.html?fund=xxxx" \
  --rt "vyxo_agreement_url=股票质押融资客户协议|$web/agreement/rzdx.html;股票质押融资风险揭示书|$web/agreement/rzdx-risk.html" \
  --rt "info_attachments_download_adds=$web/attach" \
  --rt "sjkh_server=$(peer_value open_account_url)" \
  --rt "sjkh_video_server=$(peer_value open_account_video)" \
  --rt "sjkh_geocoder_url=$(peer_value open_account_url)/geocoder/v2/" \
  --loopback-network \
  "${edition[@]}" \
  "$@"
