// Opener: links meant for a new window (target _blank, or Ctrl/Shift held) whose protocol is
// http, https, mailto or tel open in the system's handler; everything else stays with the page.
(function () {
  'use strict';
  window.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    const path = typeof e.composedPath === 'function' ? e.composedPath() : [];
    const a = path.find(function (el) { return el instanceof HTMLAnchorElement; });
    if (!a || !a.href) return;
    if (!(a.target === '_blank' || e.ctrlKey || e.shiftKey)) return;
    let url;
    try { url = new URL(a.href); } catch (err) { return; }
    if (['http:', 'https:', 'mailto:', 'tel:'].indexOf(url.protocol) === -1) return;
    e.preventDefault();
    window.__KESTROVA_INTERNALS__.invoke('plugin:opener|open_url', { url: url.toString() })
      .catch(function (err) { console.error('[kestrova] open_url failed:', err); });
  });
})();
