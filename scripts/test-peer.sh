# Sourced by the run command (scripts/run.sh) and scripts/idle-cost.sh: starts the test peer
# and names the client settings that point at it.
#   start_test_peer <axpeer program> <data folder> [peer options...]
# sets peer_pid, peer_out (the peer's printed settings, removed by the caller), tcp, tls, http,
# https, web, and client_settings: the client's options for the peer's sites, certificates and
# information pages.
start_test_peer() {
  local program=$1 data=$2
  shift 2
  peer_out=$(mktemp)
  # The counter's books stay in the data folder: a peer started again serves the day as it was left.
  "$program" --cert-dir "$data/peer-certs" --books "$data/peer-books.sqlite" "$@" >"$peer_out" &
  peer_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^client_password=' "$peer_out" && break
    kill -0 "$peer_pid" 2>/dev/null || { echo "the test peer did not start" >&2; return 1; }
    sleep 0.1
  done
  tcp=$(peer_value tcp_port); tls=$(peer_value tls_port)
  http=$(peer_value http_port); https=$(peer_value https_port)
  local site="127.0.0.1:$http:$tcp:$http:$tls:本地测试站点"
  # The information pages of the stock screens, the self stocks and the home, on the peer.
  web="http://127.0.0.1:$http"
  local stock_q="stock_code={full_stock_code}&prod=prvkhtml5&chnl=html5wenk&user_impType={app_type}&openid={openid}"
  local info="stock_info_url=$web/trade_gawm/stock/news_app.html?$stock_q"
  info="$info,f10_url=$web/trade_gawm/stock/stocks_business_app.html?$stock_q"
  info="$info,mystock_url=$web/info/mystock.html?stock_code={full_stock_code}"
  info="$info,home_news_tip_url=$web/info/home_news.html"
  client_settings=(
    --rt "site_cm=$site" --rt "site_ct=$site" --rt "site_un=$site"
    --rt "site_tcp_list=$site" --rt "site_ssl_list=$site"
    --rt "network_ssl_ca_file=$(peer_value ca_file)"
    --rt "network_ssl_cert_file=$(peer_value client_p12)"
    --rt "network_ssl_cert_password=$(peer_value client_password)"
    --rt "encry_cert_file=$(peer_value encry_cert)"
    --rt "information_source_url=$info"
  )
}
peer_value() { sed -n "s/^$1=//p" "$peer_out"; }
