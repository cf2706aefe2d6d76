// The fixture account-opening web application of the test peer: one page that walks the
// steps (identity photo, certificate, video witness, recorded statement, leaving)
// through the container's "objc:" commands and keeps every answer in `window.got`.
#include "peer/hybrid/OpenAccountServer.h"

namespace axpeer {

QByteArray openAccountAppPage()
{
    return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1,user-scalable=no">
<title>在线开户</title>
<style>
body{margin:0;font-family:"Noto Sans CJK SC",sans-serif;background:#f2f2f4;color:#222;font-size:14px}
header{background:#ff3b30;color:#fff;text-align:center;height:44px;line-height:44px;font-size:17px}
.ver{font-size:11px;color:#888;text-align:right;padding:4px 12px}
.step{display:flex;align-items:center;background:#fff;margin:0 0 1px;padding:0 12px;height:52px}
.step b{display:inline-block;width:22px;height:22px;border-radius:11px;background:#ff3b30;color:#fff;text-align:center;line-height:22px;font-size:12px;margin-right:10px}
.step span{flex:1}
.step em{font-style:normal;color:#999;font-size:12px;max-width:120px;overflow:hidden;white-space:nowrap;text-overflow:ellipsis}
.step.done em{color:#2e9d4f}
button{border:0;background:none;padding:0;font:inherit;color:inherit;width:100%;text-align:left}
#pic{display:block;margin:8px auto;max-width:120px;max-height:90px;border:1px solid #ddd;background:#fff}
#quit{display:block;margin:16px 12px;width:calc(100% - 24px);height:40px;border-radius:4px;background:#fff;border:1px solid #ff3b30;color:#ff3b30;text-align:center}
#log{margin:0 12px;color:#666;font-size:12px;min-height:18px}
</style></head><body>
<header>在线开户</header>
<div class="ver" id="ver">&nbsp;</div>
<button id="photo"><div class="step" id="s1"><b>1</b><span>上传身份证人像面</span><em id="e1">未上传</em></div></button>
<button id="cert"><div class="step" id="s2"><b>2</b><span>安装数字证书</span><em id="e2">未安装</em></div></button>
<button id="video"><div class="step" id="s3"><b>3</b><span>视频见证</span><em id="e3">未见证</em></div></button>
<button id="record"><div class="step" id="s4"><b>4</b><span>录制开户声明</span><em id="e4">未录制</em></div></button>
<img id="pic" alt="" style="display:none">
<div id="log"></div>
<button id="quit">退出开户</button>
<script>
window.got = {};
var queue = [], busy = false;
function cmd(text) { queue.push(text); pump(); }
function pump() {
  if (busy || !queue.length) return;
  busy = true;
  var t = queue.shift();
  window.location.href = 'objc://' + t;
  setTimeout(function () { busy = false; pump(); }, 80);
}
function $(id) { return document.getElementById(id); }
// A step done takes back what the page last told of a step that did not go.
function mark(n, text) { $('e' + n).textContent = text; $('s' + n).className = 'step done'; log(''); }
function log(t) { $('log').textContent = t; }
function cookies() { return document.cookie.replace(/ /g, ''); }
window.checkVersion = function (code, v) { window.got.version = [code, v]; $('ver').textContent = '版本 ' + v; };
window.APP = {
  account: function (u, p, t) { window.got.account = [u, p, t]; },
  certSignCallBack: function (code, msg, sig) {
    window.got.sign = [code, msg, sig];
    if (code === '0') mark(2, '已安装'); else log(msg);
  }
};
window.APP_cert = {
  setPassCallBack: function (code, csr) {
    window.got.csr = [code, csr];
    if (code !== 0) { log('证书申请失败'); return; }
    fetch('/kh/issue', {method: 'POST', body: csr}).then(function (r) { return r.json(); }).then(function (j) {
      window.got.serial = j.serial;
      cmd('callIOSSaveCert/?' + j.serial + '?' + j.cert);
    });
  },
  downInstalCertCallBack: function (r) {
    window.got.saved = r;
    cmd('callIOSCheckLocalSn/?' + window.got.serial);
  }
};
window.CERT = {
  checkLocalSnCallBack: function (r) {
    window.got.check = r;
    window.got.signed = 'AGREE-' + window.got.serial + '-KH2026';
    cmd('callIOSSign/?' + window.got.serial + '?' + window.got.signed + '?APP.certSignCallBack');
  }
};
window.APP_video = {
  finishVideo: function (c) {
    (window.got.video = window.got.video || []).push(c);
    // What the customer is told of a call that did not pass, by the container's end code.
    var words = { 2: '视频见证已中断：坐席已离开或连接已断开，请重新发起视频见证',
                  3: '视频见证未通过，请按坐席的提示准备后重新发起',
                  4: '无法连接视频见证服务器，请检查网络后重试' };
    if (c === 1) mark(3, '见证通过'); else log(words[c] || '视频见证未完成，请重新发起视频见证');
  }
};
window.parsePicUrl = function (a) {
  var j = JSON.parse(a); window.got.pic = j; (window.got.pics = window.got.pics || []).push(j);
  if (j.picUrl) { $('pic').src = j.picUrl; $('pic').style.display = 'block'; mark(1, '已上传'); }
};
window.finishIOSSVideo = function (a) {
  var j = JSON.parse(a); window.got.svideo = j; (window.got.svideos = window.got.svideos || []).push(j); mark(4, '已上传');
};
window.showDialog = function (o) { window.got.dialog = o.content; log(o.content); };
window.getRegistMobileNoCallback = function (s, m, c) { window.got.mobile = [s, m, c]; };
window.selectNearby = function (pos, p, c) { window.got.nearby = [pos, p, c]; };
window.branchBack = function (pos, p, c, no, name) { window.got.branch = [pos, p, c, no, name]; };
$('photo').onclick = function () {
  cmd('takePictures4sdk$?front$?' + cookies() + '$?' + location.hostname + '$?/$?' + location.origin + '/kh/upload?biz=kh');
};
$('cert').onclick = function () { cmd('callIOSCertPass/?Kh2026pw?APP_cert.setPassCallBack'); };
$('video').onclick = function () { cmd('startVideo/?1024?2048'); };
// Three parts, longer together than the camera's prompt band: the customer scrolls them.
var PROMPTS = '本人自愿在本证券公司在线开立证券账户，所提供的身份证件和资料真实、准确、完整，' +
  ',本人已阅读并理解开户协议、风险揭示书的全部内容，知悉证券投资的风险并自行承担投资损失，' +
  ',本人承诺不出借、不出租本人的证券账户，本次视频录制由本人亲自完成。';
$('record').onclick = function () {
  cmd('startSVideo?u1024?' + encodeURIComponent('客户') + '?' + location.hostname + '?' + cookies() + '?' +
      location.origin + '/kh/upload?' + encodeURIComponent(PROMPTS));
};
$('quit').onclick = function () { cmd('callIOSQuit/'); };
window.addEventListener('load', function () {
  cmd('getVersionCode');
  cmd('getAccountInfo?APP.account');
  window.ready = true;
});
</script></body></html>
)HTML");
}

QByteArray openAccountOutsidePage()
{
    return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>outside</title></head><body><h3>outside</h3><script>
window.got = {};
window.checkVersion = function (c, v) { window.got.version = [c, v]; };
window.CERT = {checkLocalSnCallBack: function (r) { window.got.check = r; }};
window.stolen = function (u, p, t) { window.got.account = [u, p, t]; };
var steps = ['getVersionCode', 'getAccountInfo?stolen', 'callIOSCheckLocalSn/?5A01'];
function next() { if (!steps.length) { window.sent = true; return; } window.location.href = 'objc://' + steps.shift(); setTimeout(next, 80); }
window.addEventListener('load', next);
</script></body></html>
)HTML");
}

QByteArray openAccountFramedPage()
{
    // The steps (commands without "objc://") come in the address's fragment. One tap in
    // the frame sends them all to the top document, every other one by a link with
    // target "_top" and the rest by "top.location", then tells its parent.
    return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>framed</title></head>
<body style="margin:0;background:#fde"><div id="tap" style="height:60px;font-size:12px">framed</div><script>
var steps = [];
try { steps = JSON.parse(decodeURIComponent(location.hash.slice(1)) || '[]'); } catch (e) {}
var i = 0;
function next() {
  if (i >= steps.length) { parent.postMessage('framed-done', '*'); return; }
  var s = 'objc://' + steps[i++];
  if (i % 2) { var a = document.createElement('a'); a.href = s; a.target = '_top'; document.body.appendChild(a); a.click(); }
  else top.location.href = s;
  setTimeout(next, 80);
}
document.addEventListener('click', function () { if (!i) next(); });
parent.postMessage('framed-ready', '*');
</script></body></html>
)HTML");
}

} // namespace axpeer
