// Texts of the sync diagnostics panel, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  syncDiag: {
    title: 'Sync status', online: 'Online', offline: 'Offline', queue: 'Queue: {{n}}', refresh: 'Refresh Stats', records: 'Records on this device',
    syncNow: 'Sync now & open status (upload queue + download latest)', force: 'Force Sync Instantly', clearLogs: 'Clear Logs',
    forceHint: 'Smart sync — pushes your unsynced changes and pulls only server updates.', limitHint: 'Daily limit reached ({{limit}}/{{limit}}) — resets at midnight',
    noStore: '⚠️ No active store id', offlineLog: '📴 Offline — open when online to pull latest', limit: '🛑 Daily sync limit reached ({{n}}/{{limit}}). Resets at midnight.',
    forceLimit: '🛑 Force sync limit reached ({{n}}/{{limit}}). Resets at midnight.', upToDate: '✓ Already up to date — no sync needed',
    hydrating: '⬇️ Empty device — hydrating (full pull)…', quick: '⚡ Quick sync: push queue + delta pull…', done: '✅ Sync done ({{n}}/{{limit}} today)', quickFailed: '⚠️ Quick sync: {{message}}',
    askToken: 'Everything looks up to date.\nUse a daily token anyway? ({{left}} of {{limit}} left today)', cancelled: '✓ Cancelled — no token used',
    starting: '🚀 Starting Force Sync Instantly...', queued: '⏳ Offline. Sync queued for auto-start.', pushed: '✅ Push Complete! Now Pulling...',
    smartPull: 'Smart pull — fetching only what changed since last sync.', smartDone: '✅ Smart Sync Done — only new changes pulled. ({{n}}/{{limit}} today)', pushFailed: '❌ Push Failed: {{message}}',
    pushedCounts: 'Pushed -> Inv: {{inv}}, Prod: {{prod}}', invoiceFailed: '⚠️ Invoice force-sync failed for {{n}} records', close: 'Close',
    lanTitle: 'LAN device-to-device sync status', roleHub: 'HUB', roleNode: 'NODE', roleOff: 'OFF', lanRefresh: 'Refresh', lastStatus: 'Last status: {{status}}',
    lastMessage: 'Last message: {{what}} · {{ago}}', messages: 'Messages: {{n}}', hubAddress: 'Hub: {{ip}}:{{port}}', noHub: 'No hub address', devices: 'Devices', shopWifi: 'Shop Wi-Fi: {{name}}',
    checkWifi: 'Check Wi-Fi', wifiMatched: 'On shop Wi-Fi: matched', wifiNot: 'Not on shop Wi-Fi', wifiFailed: 'Not on shop Wi-Fi — {{message}}',
    agoS: '{{n}}s ago', agoM: '{{n}}m ago', agoH: '{{n}}h ago', never: '—',
    received: '📥 Received: {{table}} ({{type}})', error: '❌ Error: {{message}}',
  },
};
const hi = {
  syncDiag: {
    title: 'सिंक स्थिति', online: 'ऑनलाइन', offline: 'ऑफ़लाइन', queue: 'कतार: {{n}}', refresh: 'आँकड़े ताज़ा करें', records: 'इस डिवाइस पर रिकॉर्ड',
    syncNow: 'अभी सिंक करें और स्थिति खोलें (कतार भेजें + नया लाएँ)', force: 'तुरंत फ़ोर्स सिंक', clearLogs: 'लॉग साफ़ करें',
    forceHint: 'स्मार्ट सिंक — आपके बिना सिंक बदलाव भेजता है और केवल सर्वर के नए बदलाव लाता है।', limitHint: 'दैनिक सीमा पूरी ({{limit}}/{{limit}}) — आधी रात को फिर शुरू',
    noStore: '⚠️ कोई सक्रिय स्टोर नहीं', offlineLog: '📴 ऑफ़लाइन — नया लाने के लिए ऑनलाइन होने पर खोलें', limit: '🛑 दैनिक सिंक सीमा पूरी ({{n}}/{{limit}})। आधी रात को फिर शुरू।',
    forceLimit: '🛑 फ़ोर्स सिंक सीमा पूरी ({{n}}/{{limit}})। आधी रात को फिर शुरू।', upToDate: '✓ सब अद्यतन है — सिंक की ज़रूरत नहीं',
    hydrating: '⬇️ खाली डिवाइस — पूरा डेटा लाया जा रहा है…', quick: '⚡ त्वरित सिंक: कतार भेजें + बदलाव लाएँ…', done: '✅ सिंक हो गया (आज {{n}}/{{limit}})', quickFailed: '⚠️ त्वरित सिंक: {{message}}',
    askToken: 'सब अद्यतन लगता है।\nफिर भी एक दैनिक टोकन इस्तेमाल करें? (आज {{limit}} में से {{left}} बचे)', cancelled: '✓ रद्द — कोई टोकन नहीं लगा',
    starting: '🚀 तुरंत फ़ोर्स सिंक शुरू...', queued: '⏳ ऑफ़लाइन। सिंक अपने आप शुरू होने के लिए कतार में।', pushed: '✅ भेजना पूरा! अब ला रहे हैं...',
    smartPull: 'स्मार्ट पुल — पिछले सिंक के बाद बदला हुआ ही लाया जा रहा है।', smartDone: '✅ स्मार्ट सिंक पूरा — केवल नए बदलाव लाए गए। (आज {{n}}/{{limit}})', pushFailed: '❌ भेजना विफल: {{message}}',
    pushedCounts: 'भेजे गए -> बिल: {{inv}}, उत्पाद: {{prod}}', invoiceFailed: '⚠️ {{n}} बिलों का फ़ोर्स सिंक विफल', close: 'बंद करें',
    lanTitle: 'LAN डिवाइस-से-डिवाइस सिंक स्थिति', roleHub: 'हब', roleNode: 'नोड', roleOff: 'बंद', lanRefresh: 'ताज़ा करें', lastStatus: 'आख़िरी स्थिति: {{status}}',
    lastMessage: 'आख़िरी संदेश: {{what}} · {{ago}}', messages: 'संदेश: {{n}}', hubAddress: 'हब: {{ip}}:{{port}}', noHub: 'हब का पता नहीं', devices: 'डिवाइस', shopWifi: 'दुकान का Wi-Fi: {{name}}',
    checkWifi: 'Wi-Fi जाँचें', wifiMatched: 'दुकान के Wi-Fi पर: मिलान हुआ', wifiNot: 'दुकान के Wi-Fi पर नहीं', wifiFailed: 'दुकान के Wi-Fi पर नहीं — {{message}}',
    agoS: '{{n}} से. पहले', agoM: '{{n}} मि. पहले', agoH: '{{n}} घं. पहले', never: '—',
    received: '📥 मिला: {{table}} ({{type}})', error: '❌ त्रुटि: {{message}}',
  },
};
const kn = {
  syncDiag: {
    title: 'ಸಿಂಕ್ ಸ್ಥಿತಿ', online: 'ಆನ್‌ಲೈನ್', offline: 'ಆಫ್‌ಲೈನ್', queue: 'ಸರತಿ: {{n}}', refresh: 'ಅಂಕಿಅಂಶ ರಿಫ್ರೆಶ್', records: 'ಈ ಸಾಧನದಲ್ಲಿನ ದಾಖಲೆಗಳು',
    syncNow: 'ಈಗ ಸಿಂಕ್ ಮಾಡಿ ಸ್ಥಿತಿ ತೆರೆಯಿರಿ (ಸರತಿ ಕಳುಹಿಸಿ + ಹೊಸದನ್ನು ತನ್ನಿ)', force: 'ತಕ್ಷಣ ಫೋರ್ಸ್ ಸಿಂಕ್', clearLogs: 'ಲಾಗ್ ಅಳಿಸಿ',
    forceHint: 'ಸ್ಮಾರ್ಟ್ ಸಿಂಕ್ — ಸಿಂಕ್ ಆಗದ ಬದಲಾವಣೆಗಳನ್ನು ಕಳುಹಿಸಿ ಸರ್ವರ್‌ನ ಹೊಸ ಬದಲಾವಣೆಗಳನ್ನು ಮಾತ್ರ ತರುತ್ತದೆ.', limitHint: 'ದೈನಂದಿನ ಮಿತಿ ತಲುಪಿದೆ ({{limit}}/{{limit}}) — ಮಧ್ಯರಾತ್ರಿ ಮರುಹೊಂದುತ್ತದೆ',
    noStore: '⚠️ ಸಕ್ರಿಯ ಸ್ಟೋರ್ ಇಲ್ಲ', offlineLog: '📴 ಆಫ್‌ಲೈನ್ — ಹೊಸದನ್ನು ತರಲು ಆನ್‌ಲೈನ್ ಆದಾಗ ತೆರೆಯಿರಿ', limit: '🛑 ದೈನಂದಿನ ಸಿಂಕ್ ಮಿತಿ ತಲುಪಿದೆ ({{n}}/{{limit}}). ಮಧ್ಯರಾತ್ರಿ ಮರುಹೊಂದುತ್ತದೆ.',
    forceLimit: '🛑 ಫೋರ್ಸ್ ಸಿಂಕ್ ಮಿತಿ ತಲುಪಿದೆ ({{n}}/{{limit}}). ಮಧ್ಯರಾತ್ರಿ ಮರುಹೊಂದುತ್ತದೆ.', upToDate: '✓ ಎಲ್ಲವೂ ನವೀಕೃತ — ಸಿಂಕ್ ಬೇಕಿಲ್ಲ',
    hydrating: '⬇️ ಖಾಲಿ ಸಾಧನ — ಪೂರ್ಣ ಡೇಟಾ ತರಲಾಗುತ್ತಿದೆ…', quick: '⚡ ತ್ವರಿತ ಸಿಂಕ್: ಸರತಿ ಕಳುಹಿಸಿ + ಬದಲಾವಣೆ ತನ್ನಿ…', done: '✅ ಸಿಂಕ್ ಮುಗಿದಿದೆ (ಇಂದು {{n}}/{{limit}})', quickFailed: '⚠️ ತ್ವರಿತ ಸಿಂಕ್: {{message}}',
    askToken: 'ಎಲ್ಲವೂ ನವೀಕೃತವಾಗಿದೆ.\nಆದರೂ ಒಂದು ದೈನಂದಿನ ಟೋಕನ್ ಬಳಸಬೇಕೆ? (ಇಂದು {{limit}} ರಲ್ಲಿ {{left}} ಉಳಿದಿದೆ)', cancelled: '✓ ರದ್ದಾಗಿದೆ — ಟೋಕನ್ ಬಳಸಿಲ್ಲ',
    starting: '🚀 ತಕ್ಷಣ ಫೋರ್ಸ್ ಸಿಂಕ್ ಆರಂಭ...', queued: '⏳ ಆಫ್‌ಲೈನ್. ಸಿಂಕ್ ಸ್ವಯಂ ಆರಂಭಕ್ಕೆ ಸರತಿಯಲ್ಲಿದೆ.', pushed: '✅ ಕಳುಹಿಸುವುದು ಮುಗಿದಿದೆ! ಈಗ ತರಲಾಗುತ್ತಿದೆ...',
    smartPull: 'ಸ್ಮಾರ್ಟ್ ಪುಲ್ — ಕೊನೆಯ ಸಿಂಕ್ ನಂತರ ಬದಲಾದದ್ದನ್ನು ಮಾತ್ರ ತರಲಾಗುತ್ತಿದೆ.', smartDone: '✅ ಸ್ಮಾರ್ಟ್ ಸಿಂಕ್ ಮುಗಿದಿದೆ — ಹೊಸ ಬದಲಾವಣೆಗಳು ಮಾತ್ರ. (ಇಂದು {{n}}/{{limit}})', pushFailed: '❌ ಕಳುಹಿಸುವುದು ವಿಫಲ: {{message}}',
    pushedCounts: 'ಕಳುಹಿಸಲಾಗಿದೆ -> ಬಿಲ್: {{inv}}, ಉತ್ಪನ್ನ: {{prod}}', invoiceFailed: '⚠️ {{n}} ಬಿಲ್‌ಗಳ ಫೋರ್ಸ್ ಸಿಂಕ್ ವಿಫಲ', close: 'ಮುಚ್ಚಿ',
    lanTitle: 'LAN ಸಾಧನದಿಂದ ಸಾಧನಕ್ಕೆ ಸಿಂಕ್ ಸ್ಥಿತಿ', roleHub: 'ಹಬ್', roleNode: 'ನೋಡ್', roleOff: 'ಆಫ್', lanRefresh: 'ರಿಫ್ರೆಶ್', lastStatus: 'ಕೊನೆಯ ಸ್ಥಿತಿ: {{status}}',
    lastMessage: 'ಕೊನೆಯ ಸಂದೇಶ: {{what}} · {{ago}}', messages: 'ಸಂದೇಶಗಳು: {{n}}', hubAddress: 'ಹಬ್: {{ip}}:{{port}}', noHub: 'ಹಬ್ ವಿಳಾಸ ಇಲ್ಲ', devices: 'ಸಾಧನಗಳು', shopWifi: 'ಅಂಗಡಿ Wi-Fi: {{name}}',
    checkWifi: 'Wi-Fi ಪರಿಶೀಲಿಸಿ', wifiMatched: 'ಅಂಗಡಿ Wi-Fi ನಲ್ಲಿ: ಹೊಂದಿಕೆಯಾಗಿದೆ', wifiNot: 'ಅಂಗಡಿ Wi-Fi ನಲ್ಲಿ ಇಲ್ಲ', wifiFailed: 'ಅಂಗಡಿ Wi-Fi ನಲ್ಲಿ ಇಲ್ಲ — {{message}}',
    agoS: '{{n}} ಸೆ. ಹಿಂದೆ', agoM: '{{n}} ನಿ. ಹಿಂದೆ', agoH: '{{n}} ಗಂ. ಹಿಂದೆ', never: '—',
    received: '📥 ಸ್ವೀಕರಿಸಲಾಗಿದೆ: {{table}} ({{type}})', error: '❌ ದೋಷ: {{message}}',
  },
};
addTranslations({ en, hi, kn });
