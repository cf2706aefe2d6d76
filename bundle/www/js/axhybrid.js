// The page side of the hybrid bridge, run at the start of every document of a hybrid
// container. Page scripts call the plug-ins as objects:
//     ProvexFrame.getConfigParam("a,b");
//     ProvexFrame.openHtmlPage({type: "2", url: "..."});   // a last plain object is the options
//     AxHybrid.exec("ProvexFrame", "TCP", [fn, json], {});
// Calls made before the native side is reachable wait in a queue and go out in order.
// Answers come back as calls of the page's own global functions (getConfig, packCallback ...).
(function () {
    if (window.AxHybrid) return;
    var queue = [];
    var target = null;

    function send(service, action, args, options) {
        var command = JSON.stringify({service: service, action: action, args: args || [], options: options || {}});
        if (target) target.exec(command);
        else queue.push(command);
    }

    function isOptions(v) {
        return v !== null && typeof v === "object" && !Array.isArray(v);
    }

    function plugin(service, actions) {
        var p = {};
        actions.forEach(function (action) {
            p[action] = function () {
                var args = Array.prototype.slice.call(arguments);
                var options = {};
                if (args.length && isOptions(args[args.length - 1])) options = args.pop();
                send(service, action, args.map(function (a) { return a === undefined || a === null ? "" : a; }), options);
            };
        });
        return p;
    }

    window.AxHybrid = {exec: send};
    window.ProvexFrame = plugin("ProvexFrame", [
        "setTitle", "showBottomMenu", "getStocksQuote", "getStockList", "showMarquee", "showProgressDialog",
        "getConfigParam", "setConfigParam", "openHtmlPage", "getClientInfo", "queryStockInfo", "requestData", "TCP",
        "openFundTrade", "redirectTrade", "redirectZijin", "redirectOnlineOpenAccount", "showAlertInfo"]);
    window.BrightMarketIndex = plugin("BrightMarketIndex", ["showBrightView", "hideBrightView"]);
    window.bridge = plugin("bridge", ["requestData"]);

    function connect() {
        if (typeof QWebChannel === "undefined" || !window.qt || !qt.webChannelTransport) return false;
        new QWebChannel(qt.webChannelTransport, function (channel) {
            target = channel.objects.axhybrid;
            while (queue.length) target.exec(queue.shift());
        });
        return true;
    }
    if (!connect()) {
        var tries = 0;
        var timer = setInterval(function () {
            if (connect() || ++tries > 100) clearInterval(timer);
        }, 20);
    }
})();
