// What printing tells a user, in the three languages of the app. Encoders keep the English
// sentence with each error and warning (logs and tests read it); screens show these by key.
import { addTranslations, t } from '../core/i18n';
import type { LabelWarning } from './labels/labelModel';
import { PRINT_ERROR_MESSAGES, PrintError, type PrintErrorCode } from './printError';

type ErrorTexts = Record<PrintErrorCode, string>;

const en = {
  printing: {
    errors: { ...PRINT_ERROR_MESSAGES } as ErrorTexts,
    labelWarnings: {
      textShortened: '"{{text}}" is too long for a {{width}} mm label and was shortened.',
      textKept: '"{{text}}" was kept on the {{height}} mm label. Drag it if it overlaps.',
      barcodeData: 'Barcode data cannot be encoded without changing it. Use up to 48 printable characters without double quotes.',
      barcodeNarrowAdjusted: 'Barcode module width adjusted to {{dots}} dots to preserve readable bars and blank margins.',
      barcodeNoFit: 'Barcode "{{value}}" cannot fit readable bars and blank margins on a {{width}} mm label. Use a shorter code or a wider label.',
      barcodeLong: 'Barcode "{{value}}" is long for a {{width}} mm label, so its bars are at the thinnest readable width ({{dots}} dots). It may scan slowly - use a shorter code or a wider label.',
      barcodeNoRoom: 'No room for the barcode and its digits on a {{height}} mm tall label.',
      barcodeHeightReduced: 'Barcode height was reduced so the digits under it are not cut off.',
      qrNoFit: 'QR code does not fit a {{width}} x {{height}} mm label. Use a larger label or a shorter value.',
      barsTooNarrow: 'Barcode bars are too narrow for reliable scanning. Use a wider label or a shorter code.',
      barcodeLeavesLabel: 'Barcode and its blank margins leave the label. Move it inside the label or use a wider label.',
      overlapsBarcode: '{{item}} overlaps the barcode or its blank margins. Move it away before printing.',
      leftOut: 'No room for {{what}} on a {{width}} x {{height}} mm label, so it was left out. Use a bigger label or turn it off.',
    },
  },
};

const hi = {
  printing: {
    errors: {
      TEXT_RENDERING: 'लेबल का टेक्स्ट नहीं बन सका। फ़ॉन्ट जाँचें और फिर से कोशिश करें।',
      INVALID_SETTINGS: 'प्रिंटर के माप और सेटिंग जाँचें।',
      SAVE_FAILED: 'प्रिंटर सेटिंग सेव नहीं हो सकी। डिवाइस में जगह खाली करके फिर कोशिश करें; आपके बदलाव अभी खुले हैं।',
      PRINT_INCOMPLETE: 'प्रिंट अधूरा हो सकता है। दोबारा भेजने से पहले प्रिंटर और लेबल जाँचें। काम अपने आप दोबारा नहीं भेजा गया।',
      BT_NO_ACCEPT: 'ब्लूटूथ जुड़ा है पर प्रिंटर ने डेटा नहीं लिया। जाँचें कि वह चालू है, उसमें कागज़ है और प्रोटोकॉल (ESC/POS, TSPL, CPCL, ZPL) प्रिंटर से मेल खाता है।',
      BT_NOT_CONNECTED: 'ब्लूटूथ प्रिंटर जुड़ा नहीं है। उसे चालू करें और Printer Manager में फिर से जोड़ें।',
      BT_NO_ADDRESS: 'कोई ब्लूटूथ प्रिंटर सेव नहीं है। Printer Manager में प्रिंटर पेयर करके चुनें।',
      BT_PERMISSION: 'ब्लूटूथ की अनुमति चाहिए। Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. फिर लौटकर Scan & Connect दबाएँ।',
      BT_TIMEOUT: 'ब्लूटूथ ने समय पर जवाब नहीं दिया। प्रिंटर और अनुमति जाँचकर फिर कोशिश करें।',
      BT_DISABLED: 'फ़ोन की सेटिंग में ब्लूटूथ चालू करें, फिर कोशिश करें।',
      BT_BUSY: 'प्रिंटर का दूसरा काम चल रहा है। उसके पूरा होने तक रुकें, फिर कोशिश करें।',
      WRONG_PROTOCOL: 'प्रिंटर कमांड नहीं समझ पाया। शायद प्रिंटर की भाषा गलत है - दूसरा प्रोटोकॉल (ESC/POS, TSPL, CPCL, ZPL) आज़माएँ।',
      USB_PERMISSION: 'USB की अनुमति चाहिए। पूछे जाने पर USB प्रिंटर की अनुमति दें।',
      USB_UNSUPPORTED: 'इस डिवाइस पर USB प्रिंटिंग नहीं चलती। ब्लूटूथ, नेटवर्क या इस कंप्यूटर पर लगा सिस्टम प्रिंटर इस्तेमाल करें।',
      DISCONNECTED: 'प्रिंटर का कनेक्शन टूट गया। केबल / बिजली जाँचकर फिर जोड़ें।',
      PAPER_OUT: 'प्रिंटर में कागज़ या लेबल खत्म हैं। नया रोल लगाकर फिर कोशिश करें।',
      COVER_OPEN: 'प्रिंटर का ढक्कन खुला है। बंद करके फिर कोशिश करें।',
      GAP_CALIBRATION: 'लेबल के बीच की जगह नहीं मिली। लेबल प्रिंटर कैलिब्रेट करें (Printer Manager > Calibrate) और लेबल का आकार तथा gap/black-mark मोड जाँचें।',
      UNSUPPORTED_COMMAND: 'प्रिंटर यह कमांड नहीं चलाता (जैसे कटर, QR या बिटमैप)।',
      NETWORK_UNREACHABLE: 'नेटवर्क प्रिंटर तक पहुँच नहीं हो रही। IP पता, पोर्ट (आम तौर पर 9100) जाँचें और देखें कि प्रिंटर उसी Wi-Fi/LAN पर है।',
      NETWORK_NO_HOST: 'नेटवर्क प्रिंटर का IP पता नहीं दिया गया है।',
      NO_PRINTER: 'इस काम के लिए कोई प्रिंटर नहीं है। Printer Manager में एक जोड़ें।',
      UNSUPPORTED_PLATFORM: 'यह कनेक्शन इस डिवाइस पर उपलब्ध नहीं है।',
      LABEL_DOES_NOT_FIT: 'लेबल की सामग्री चुने गए आकार में नहीं आती। छोटा बारकोड/टेक्स्ट या बड़ा लेबल लें।',
      UNKNOWN: 'प्रिंटर ने अनपेक्षित त्रुटि दी।',
    },
    labelWarnings: {
      textShortened: '"{{text}}" {{width}} mm लेबल के लिए बहुत लंबा है, इसलिए छोटा किया गया।',
      textKept: '"{{text}}" को {{height}} mm लेबल के अंदर रखा गया। टकराए तो खिसकाएँ।',
      barcodeData: 'बारकोड का डेटा बदले बिना नहीं बन सकता। डबल कोट के बिना 48 तक छपने वाले अक्षर लें।',
      barcodeNarrowAdjusted: 'पढ़ने लायक बार और खाली किनारे रखने के लिए बारकोड की चौड़ाई {{dots}} डॉट की गई।',
      barcodeNoFit: 'बारकोड "{{value}}" पढ़ने लायक बार और खाली किनारों के साथ {{width}} mm लेबल में नहीं आता। छोटा कोड या चौड़ा लेबल लें।',
      barcodeLong: 'बारकोड "{{value}}" {{width}} mm लेबल के लिए लंबा है, इसलिए बार सबसे पतले ({{dots}} डॉट) हैं। स्कैन धीरे हो सकता है - छोटा कोड या चौड़ा लेबल लें।',
      barcodeNoRoom: '{{height}} mm ऊँचे लेबल पर बारकोड और उसके अंकों की जगह नहीं है।',
      barcodeHeightReduced: 'बारकोड की ऊँचाई घटाई गई ताकि नीचे के अंक न कटें।',
      qrNoFit: 'QR कोड {{width}} x {{height}} mm लेबल में नहीं आता। बड़ा लेबल या छोटा मान लें।',
      barsTooNarrow: 'बारकोड के बार भरोसे से स्कैन होने के लिए बहुत पतले हैं। चौड़ा लेबल या छोटा कोड लें।',
      barcodeLeavesLabel: 'बारकोड और उसके खाली किनारे लेबल से बाहर जाते हैं। उसे लेबल के अंदर लाएँ या चौड़ा लेबल लें।',
      overlapsBarcode: '{{item}} बारकोड या उसके खाली किनारों पर चढ़ता है। प्रिंट से पहले हटाएँ।',
      leftOut: '{{width}} x {{height}} mm लेबल पर {{what}} की जगह नहीं थी, इसलिए छोड़ दिया गया। बड़ा लेबल लें या इसे बंद करें।',
    },
  },
};

const kn = {
  printing: {
    errors: {
      TEXT_RENDERING: 'ಲೇಬಲ್ ಪಠ್ಯ ರಚಿಸಲಾಗಲಿಲ್ಲ. ಫಾಂಟ್ ಪರಿಶೀಲಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      INVALID_SETTINGS: 'ಪ್ರಿಂಟರ್ ಅಳತೆ ಮತ್ತು ಸೆಟ್ಟಿಂಗ್‌ಗಳನ್ನು ಪರಿಶೀಲಿಸಿ.',
      SAVE_FAILED: 'ಪ್ರಿಂಟರ್ ಸೆಟ್ಟಿಂಗ್ ಉಳಿಸಲಾಗಲಿಲ್ಲ. ಸಾಧನದಲ್ಲಿ ಜಾಗ ಮಾಡಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ; ನಿಮ್ಮ ಬದಲಾವಣೆಗಳು ಇನ್ನೂ ತೆರೆದಿವೆ.',
      PRINT_INCOMPLETE: 'ಮುದ್ರಣ ಅಪೂರ್ಣವಾಗಿರಬಹುದು. ಮತ್ತೆ ಕಳುಹಿಸುವ ಮೊದಲು ಪ್ರಿಂಟರ್ ಮತ್ತು ಲೇಬಲ್ ಪರಿಶೀಲಿಸಿ. ಕೆಲಸವನ್ನು ತಾನಾಗಿ ಮತ್ತೆ ಕಳುಹಿಸಿಲ್ಲ.',
      BT_NO_ACCEPT: 'ಬ್ಲೂಟೂತ್ ಸಂಪರ್ಕವಿದೆ ಆದರೆ ಪ್ರಿಂಟರ್ ಡೇಟಾ ಸ್ವೀಕರಿಸಲಿಲ್ಲ. ಅದು ಆನ್ ಆಗಿದೆಯೇ, ಕಾಗದ ಇದೆಯೇ, ಪ್ರೋಟೋಕಾಲ್ (ESC/POS, TSPL, CPCL, ZPL) ಹೊಂದುತ್ತದೆಯೇ ನೋಡಿ.',
      BT_NOT_CONNECTED: 'ಬ್ಲೂಟೂತ್ ಪ್ರಿಂಟರ್ ಸಂಪರ್ಕವಾಗಿಲ್ಲ. ಅದನ್ನು ಆನ್ ಮಾಡಿ Printer Manager ನಲ್ಲಿ ಮತ್ತೆ ಜೋಡಿಸಿ.',
      BT_NO_ADDRESS: 'ಯಾವುದೇ ಬ್ಲೂಟೂತ್ ಪ್ರಿಂಟರ್ ಉಳಿಸಿಲ್ಲ. Printer Manager ನಲ್ಲಿ ಪ್ರಿಂಟರ್ ಜೋಡಿಸಿ ಆಯ್ಕೆಮಾಡಿ.',
      BT_PERMISSION: 'ಬ್ಲೂಟೂತ್ ಅನುಮತಿ ಬೇಕು. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. ನಂತರ ಹಿಂದಿರುಗಿ Scan & Connect ಒತ್ತಿ.',
      BT_TIMEOUT: 'ಬ್ಲೂಟೂತ್ ಸಮಯಕ್ಕೆ ಉತ್ತರಿಸಲಿಲ್ಲ. ಪ್ರಿಂಟರ್ ಮತ್ತು ಅನುಮತಿ ಪರಿಶೀಲಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      BT_DISABLED: 'ಫೋನ್ ಸೆಟ್ಟಿಂಗ್‌ನಲ್ಲಿ ಬ್ಲೂಟೂತ್ ಆನ್ ಮಾಡಿ, ನಂತರ ಪ್ರಯತ್ನಿಸಿ.',
      BT_BUSY: 'ಮತ್ತೊಂದು ಪ್ರಿಂಟರ್ ಕೆಲಸ ನಡೆಯುತ್ತಿದೆ. ಅದು ಮುಗಿಯುವವರೆಗೆ ಕಾಯಿರಿ, ನಂತರ ಪ್ರಯತ್ನಿಸಿ.',
      WRONG_PROTOCOL: 'ಪ್ರಿಂಟರ್‌ಗೆ ಕಮಾಂಡ್‌ಗಳು ಅರ್ಥವಾಗಲಿಲ್ಲ. ಪ್ರಿಂಟರ್ ಭಾಷೆ ತಪ್ಪಾಗಿರಬಹುದು - ಬೇರೆ ಪ್ರೋಟೋಕಾಲ್ (ESC/POS, TSPL, CPCL, ZPL) ಪ್ರಯತ್ನಿಸಿ.',
      USB_PERMISSION: 'USB ಅನುಮತಿ ಬೇಕು. ಕೇಳಿದಾಗ USB ಪ್ರಿಂಟರ್‌ಗೆ ಅನುಮತಿ ನೀಡಿ.',
      USB_UNSUPPORTED: 'ಈ ಸಾಧನದಲ್ಲಿ USB ಮುದ್ರಣ ಬೆಂಬಲಿತವಿಲ್ಲ. ಬ್ಲೂಟೂತ್, ನೆಟ್‌ವರ್ಕ್ ಅಥವಾ ಅಳವಡಿಸಿದ ಸಿಸ್ಟಮ್ ಪ್ರಿಂಟರ್ ಬಳಸಿ.',
      DISCONNECTED: 'ಪ್ರಿಂಟರ್ ಸಂಪರ್ಕ ಕಡಿದಿದೆ. ಕೇಬಲ್ / ವಿದ್ಯುತ್ ಪರಿಶೀಲಿಸಿ ಮತ್ತೆ ಜೋಡಿಸಿ.',
      PAPER_OUT: 'ಪ್ರಿಂಟರ್‌ನಲ್ಲಿ ಕಾಗದ ಅಥವಾ ಲೇಬಲ್ ಮುಗಿದಿದೆ. ಹೊಸ ರೋಲ್ ಹಾಕಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      COVER_OPEN: 'ಪ್ರಿಂಟರ್ ಮುಚ್ಚಳ ತೆರೆದಿದೆ. ಮುಚ್ಚಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      GAP_CALIBRATION: 'ಲೇಬಲ್ ನಡುವಿನ ಅಂತರ ಪತ್ತೆಯಾಗಲಿಲ್ಲ. ಲೇಬಲ್ ಪ್ರಿಂಟರ್ ಕ್ಯಾಲಿಬ್ರೇಟ್ ಮಾಡಿ (Printer Manager > Calibrate) ಮತ್ತು ಲೇಬಲ್ ಗಾತ್ರ ಹಾಗೂ gap/black-mark ಮೋಡ್ ಪರಿಶೀಲಿಸಿ.',
      UNSUPPORTED_COMMAND: 'ಪ್ರಿಂಟರ್ ಈ ಕಮಾಂಡ್ ಬೆಂಬಲಿಸುವುದಿಲ್ಲ (ಉದಾ: ಕಟ್ಟರ್, QR ಅಥವಾ ಬಿಟ್‌ಮ್ಯಾಪ್).',
      NETWORK_UNREACHABLE: 'ನೆಟ್‌ವರ್ಕ್ ಪ್ರಿಂಟರ್ ತಲುಪುತ್ತಿಲ್ಲ. IP ವಿಳಾಸ, ಪೋರ್ಟ್ (ಸಾಮಾನ್ಯವಾಗಿ 9100) ಪರಿಶೀಲಿಸಿ ಮತ್ತು ಪ್ರಿಂಟರ್ ಅದೇ Wi-Fi/LAN ನಲ್ಲಿದೆಯೇ ನೋಡಿ.',
      NETWORK_NO_HOST: 'ನೆಟ್‌ವರ್ಕ್ ಪ್ರಿಂಟರ್ IP ವಿಳಾಸ ನೀಡಿಲ್ಲ.',
      NO_PRINTER: 'ಈ ಕೆಲಸಕ್ಕೆ ಯಾವುದೇ ಪ್ರಿಂಟರ್ ಹೊಂದಿಸಿಲ್ಲ. Printer Manager ನಲ್ಲಿ ಒಂದನ್ನು ಸೇರಿಸಿ.',
      UNSUPPORTED_PLATFORM: 'ಈ ಸಂಪರ್ಕ ವಿಧಾನ ಈ ಸಾಧನದಲ್ಲಿ ಲಭ್ಯವಿಲ್ಲ.',
      LABEL_DOES_NOT_FIT: 'ಲೇಬಲ್ ವಿಷಯ ಆಯ್ಕೆಮಾಡಿದ ಗಾತ್ರಕ್ಕೆ ಹೊಂದುವುದಿಲ್ಲ. ಚಿಕ್ಕ ಬಾರ್‌ಕೋಡ್/ಪಠ್ಯ ಅಥವಾ ದೊಡ್ಡ ಲೇಬಲ್ ಬಳಸಿ.',
      UNKNOWN: 'ಪ್ರಿಂಟರ್ ಅನಿರೀಕ್ಷಿತ ದೋಷ ನೀಡಿತು.',
    },
    labelWarnings: {
      textShortened: '"{{text}}" {{width}} mm ಲೇಬಲ್‌ಗೆ ತುಂಬಾ ಉದ್ದವಾಗಿದೆ, ಆದ್ದರಿಂದ ಚಿಕ್ಕದಾಗಿಸಲಾಗಿದೆ.',
      textKept: '"{{text}}" ಅನ್ನು {{height}} mm ಲೇಬಲ್ ಒಳಗೆ ಇರಿಸಲಾಗಿದೆ. ಅತಿಕ್ರಮಿಸಿದರೆ ಎಳೆದು ಸರಿಸಿ.',
      barcodeData: 'ಬಾರ್‌ಕೋಡ್ ಡೇಟಾವನ್ನು ಬದಲಿಸದೆ ರಚಿಸಲಾಗದು. ಡಬಲ್ ಕೋಟ್ ಇಲ್ಲದ 48 ವರೆಗಿನ ಮುದ್ರಿಸಬಹುದಾದ ಅಕ್ಷರಗಳನ್ನು ಬಳಸಿ.',
      barcodeNarrowAdjusted: 'ಓದಬಹುದಾದ ಬಾರ್ ಮತ್ತು ಖಾಲಿ ಅಂಚುಗಳಿಗಾಗಿ ಬಾರ್‌ಕೋಡ್ ಅಗಲವನ್ನು {{dots}} ಡಾಟ್‌ಗೆ ಹೊಂದಿಸಲಾಗಿದೆ.',
      barcodeNoFit: 'ಬಾರ್‌ಕೋಡ್ "{{value}}" ಓದಬಹುದಾದ ಬಾರ್ ಮತ್ತು ಖಾಲಿ ಅಂಚುಗಳೊಂದಿಗೆ {{width}} mm ಲೇಬಲ್‌ಗೆ ಹೊಂದುವುದಿಲ್ಲ. ಚಿಕ್ಕ ಕೋಡ್ ಅಥವಾ ಅಗಲವಾದ ಲೇಬಲ್ ಬಳಸಿ.',
      barcodeLong: 'ಬಾರ್‌ಕೋಡ್ "{{value}}" {{width}} mm ಲೇಬಲ್‌ಗೆ ಉದ್ದವಾಗಿದೆ, ಆದ್ದರಿಂದ ಬಾರ್‌ಗಳು ಅತಿ ತೆಳುವಾಗಿವೆ ({{dots}} ಡಾಟ್). ಸ್ಕ್ಯಾನ್ ನಿಧಾನವಾಗಬಹುದು - ಚಿಕ್ಕ ಕೋಡ್ ಅಥವಾ ಅಗಲವಾದ ಲೇಬಲ್ ಬಳಸಿ.',
      barcodeNoRoom: '{{height}} mm ಎತ್ತರದ ಲೇಬಲ್‌ನಲ್ಲಿ ಬಾರ್‌ಕೋಡ್ ಮತ್ತು ಅದರ ಅಂಕಿಗಳಿಗೆ ಜಾಗವಿಲ್ಲ.',
      barcodeHeightReduced: 'ಕೆಳಗಿನ ಅಂಕಿಗಳು ಕತ್ತರಿಸದಂತೆ ಬಾರ್‌ಕೋಡ್ ಎತ್ತರ ಕಡಿಮೆ ಮಾಡಲಾಗಿದೆ.',
      qrNoFit: 'QR ಕೋಡ್ {{width}} x {{height}} mm ಲೇಬಲ್‌ಗೆ ಹೊಂದುವುದಿಲ್ಲ. ದೊಡ್ಡ ಲೇಬಲ್ ಅಥವಾ ಚಿಕ್ಕ ಮೌಲ್ಯ ಬಳಸಿ.',
      barsTooNarrow: 'ಬಾರ್‌ಕೋಡ್ ಬಾರ್‌ಗಳು ವಿಶ್ವಾಸಾರ್ಹ ಸ್ಕ್ಯಾನ್‌ಗೆ ತುಂಬಾ ತೆಳುವಾಗಿವೆ. ಅಗಲವಾದ ಲೇಬಲ್ ಅಥವಾ ಚಿಕ್ಕ ಕೋಡ್ ಬಳಸಿ.',
      barcodeLeavesLabel: 'ಬಾರ್‌ಕೋಡ್ ಮತ್ತು ಅದರ ಖಾಲಿ ಅಂಚುಗಳು ಲೇಬಲ್‌ನಿಂದ ಹೊರಗೆ ಹೋಗುತ್ತವೆ. ಅದನ್ನು ಲೇಬಲ್ ಒಳಗೆ ಸರಿಸಿ ಅಥವಾ ಅಗಲವಾದ ಲೇಬಲ್ ಬಳಸಿ.',
      overlapsBarcode: '{{item}} ಬಾರ್‌ಕೋಡ್ ಅಥವಾ ಅದರ ಖಾಲಿ ಅಂಚುಗಳ ಮೇಲೆ ಬರುತ್ತದೆ. ಮುದ್ರಿಸುವ ಮೊದಲು ದೂರ ಸರಿಸಿ.',
      leftOut: '{{width}} x {{height}} mm ಲೇಬಲ್‌ನಲ್ಲಿ {{what}} ಗೆ ಜಾಗವಿರಲಿಲ್ಲ, ಆದ್ದರಿಂದ ಬಿಡಲಾಗಿದೆ. ದೊಡ್ಡ ಲೇಬಲ್ ಬಳಸಿ ಅಥವಾ ಅದನ್ನು ಆಫ್ ಮಾಡಿ.',
    },
  },
};

addTranslations({ en, hi, kn });

export type LabelWarningKey = keyof typeof en.printing.labelWarnings;

/** The error in the user's language, with its detail after it as the English message has it. */
export function printErrorText(err: unknown): string {
  if (!(err instanceof PrintError)) return err instanceof Error ? err.message : String(err ?? '');
  const text = t(`printing.errors.${err.code}`);
  return err.detail && !text.includes(err.detail) ? `${text} (${err.detail})` : text;
}

/** A label warning in the user's language (the English sentence when it carries no key). */
export function labelWarningText(w: LabelWarning): string {
  return w.key ? t(`printing.labelWarnings.${w.key}`, w.params ?? {}) : w.message;
}
