// Helpers of the package's web pages: quote cards, lists, and the page state the
// native side's answers fill in (window.ax).
window.ax = window.ax || {answers: []};

function axText(id, text) {
    var e = document.getElementById(id);
    if (e) e.textContent = text;
}

function axClassOf(change) {
    if (!change || change === "--" || change.indexOf("0.00") === 0 || change === "0.0") return "flat";
    return change.charAt(0) === "-" ? "down" : "up";
}

function axQuoteCards(containerId, records) {
    var box = document.getElementById(containerId);
    if (!box) return;
    box.innerHTML = "";
    records.forEach(function (r) {
        var card = document.createElement("div");
        card.className = "quote";
        var cls = axClassOf(r.limitPercent);
        card.innerHTML = '<div class="name"></div><div class="price ' + cls + '"></div><div class="change ' + cls + '"></div>';
        card.children[0].textContent = r.codeName || r.code;
        card.children[1].textContent = r.currentPrice;
        card.children[2].textContent = r.limitPrice + "  " + r.limitPercent;
        card.onclick = function () {
            location.href = "axpage://open?operation=trend&code=" + encodeURIComponent(r.code) + "&markettype=" + r.codeType;
        };
        box.appendChild(card);
    });
}

// The client's news address ("home_news_tip_url=" of "information_source_url") for a
// browse link; the link keeps its own address when the setting has none.
function axNewsLink(linkId, config) {
    var source = (config && config.information_source_url) || "";
    var m = /home_news_tip_url=([^,]+)/.exec(source);
    var a = document.getElementById(linkId);
    if (m && a) a.href = "axpage://open?operation=browse&url=" + encodeURIComponent(m[1].replace(/^http:\/\//, ""));
}
