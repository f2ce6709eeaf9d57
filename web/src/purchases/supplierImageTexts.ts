// Labels of supplier pictures: the payment QR, payment proofs and the bills of a day, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  supplierImages: {
    uploadQr: 'Upload QR', paymentQr: 'Payment QR', changeQr: 'Change QR', removeQr: 'Remove QR', uploadingQr: 'Uploading QR to server...', qrUploaded: 'Payment QR Uploaded to Server', qrFailed: 'Failed to process QR code',
    proof: 'Payment proof', attachProof: 'Attach screenshot', pasteProof: 'Click Box & Paste (Ctrl+V)', removeProof: 'Remove proof', uploadingProof: 'Uploading screenshot...', proofUploaded: 'Screenshot Uploaded to Server', proofFailed: 'Failed to upload screenshot',
    offline: 'Attached locally (offline mode)', local: 'Attached locally',
    bills: 'Purchase Bills ({{n}}/3)', addBill: 'ADD', pasteBill: 'Ctrl+V to paste bill', maxBills: 'Max 3 bills allowed per day', uploadingBill: 'Uploading bill to server...', billUploaded: 'Bill Uploaded to Server', billAdded: 'Bill Added', billFailed: 'Failed to process bill image',
    openBill: 'Open bill {{i}}', removeBill: 'Remove bill {{i}}', billRemoved: 'Bill removed',
    viewer: 'Purchase Bill', position: '{{i}} of {{n}}', previous: 'Previous bill', next: 'Next bill', download: 'Download', downloaded: 'Bill image downloaded', downloadFailed: 'Download failed. Please try again.', close: 'Close',
  },
};
const hi = {
  supplierImages: {
    uploadQr: 'QR अपलोड करें', paymentQr: 'भुगतान QR', changeQr: 'QR बदलें', removeQr: 'QR हटाएँ', uploadingQr: 'QR सर्वर पर अपलोड हो रहा है...', qrUploaded: 'भुगतान QR सर्वर पर अपलोड हुआ', qrFailed: 'QR कोड तैयार नहीं हो सका',
    proof: 'भुगतान का सबूत', attachProof: 'स्क्रीनशॉट जोड़ें', pasteProof: 'बॉक्स पर क्लिक करके पेस्ट करें (Ctrl+V)', removeProof: 'सबूत हटाएँ', uploadingProof: 'स्क्रीनशॉट अपलोड हो रहा है...', proofUploaded: 'स्क्रीनशॉट सर्वर पर अपलोड हुआ', proofFailed: 'स्क्रीनशॉट अपलोड नहीं हो सका',
    offline: 'इस डिवाइस पर रखा गया (ऑफ़लाइन)', local: 'इस डिवाइस पर रखा गया',
    bills: 'खरीद बिल ({{n}}/3)', addBill: 'जोड़ें', pasteBill: 'बिल पेस्ट करने के लिए Ctrl+V', maxBills: 'एक दिन में अधिकतम 3 बिल', uploadingBill: 'बिल सर्वर पर अपलोड हो रहा है...', billUploaded: 'बिल सर्वर पर अपलोड हुआ', billAdded: 'बिल जोड़ा गया', billFailed: 'बिल की तस्वीर तैयार नहीं हो सकी',
    openBill: 'बिल {{i}} खोलें', removeBill: 'बिल {{i}} हटाएँ', billRemoved: 'बिल हटाया गया',
    viewer: 'खरीद बिल', position: '{{n}} में से {{i}}', previous: 'पिछला बिल', next: 'अगला बिल', download: 'डाउनलोड', downloaded: 'बिल की तस्वीर डाउनलोड हुई', downloadFailed: 'डाउनलोड नहीं हुआ। फिर से कोशिश करें।', close: 'बंद करें',
  },
};
const kn = {
  supplierImages: {
    uploadQr: 'QR ಅಪ್‌ಲೋಡ್', paymentQr: 'ಪಾವತಿ QR', changeQr: 'QR ಬದಲಿಸಿ', removeQr: 'QR ತೆಗೆದುಹಾಕಿ', uploadingQr: 'QR ಸರ್ವರ್‌ಗೆ ಅಪ್‌ಲೋಡ್ ಆಗುತ್ತಿದೆ...', qrUploaded: 'ಪಾವತಿ QR ಸರ್ವರ್‌ಗೆ ಅಪ್‌ಲೋಡ್ ಆಯಿತು', qrFailed: 'QR ಕೋಡ್ ಸಿದ್ಧಪಡಿಸಲು ಆಗಲಿಲ್ಲ',
    proof: 'ಪಾವತಿ ಪುರಾವೆ', attachProof: 'ಸ್ಕ್ರೀನ್‌ಶಾಟ್ ಸೇರಿಸಿ', pasteProof: 'ಬಾಕ್ಸ್ ಕ್ಲಿಕ್ ಮಾಡಿ ಪೇಸ್ಟ್ ಮಾಡಿ (Ctrl+V)', removeProof: 'ಪುರಾವೆ ತೆಗೆದುಹಾಕಿ', uploadingProof: 'ಸ್ಕ್ರೀನ್‌ಶಾಟ್ ಅಪ್‌ಲೋಡ್ ಆಗುತ್ತಿದೆ...', proofUploaded: 'ಸ್ಕ್ರೀನ್‌ಶಾಟ್ ಸರ್ವರ್‌ಗೆ ಅಪ್‌ಲೋಡ್ ಆಯಿತು', proofFailed: 'ಸ್ಕ್ರೀನ್‌ಶಾಟ್ ಅಪ್‌ಲೋಡ್ ಆಗಲಿಲ್ಲ',
    offline: 'ಈ ಸಾಧನದಲ್ಲಿ ಇರಿಸಲಾಗಿದೆ (ಆಫ್‌ಲೈನ್)', local: 'ಈ ಸಾಧನದಲ್ಲಿ ಇರಿಸಲಾಗಿದೆ',
    bills: 'ಖರೀದಿ ಬಿಲ್‌ಗಳು ({{n}}/3)', addBill: 'ಸೇರಿಸಿ', pasteBill: 'ಬಿಲ್ ಪೇಸ್ಟ್ ಮಾಡಲು Ctrl+V', maxBills: 'ದಿನಕ್ಕೆ ಗರಿಷ್ಠ 3 ಬಿಲ್‌ಗಳು', uploadingBill: 'ಬಿಲ್ ಸರ್ವರ್‌ಗೆ ಅಪ್‌ಲೋಡ್ ಆಗುತ್ತಿದೆ...', billUploaded: 'ಬಿಲ್ ಸರ್ವರ್‌ಗೆ ಅಪ್‌ಲೋಡ್ ಆಯಿತು', billAdded: 'ಬಿಲ್ ಸೇರಿಸಲಾಗಿದೆ', billFailed: 'ಬಿಲ್ ಚಿತ್ರ ಸಿದ್ಧಪಡಿಸಲು ಆಗಲಿಲ್ಲ',
    openBill: 'ಬಿಲ್ {{i}} ತೆರೆಯಿರಿ', removeBill: 'ಬಿಲ್ {{i}} ತೆಗೆದುಹಾಕಿ', billRemoved: 'ಬಿಲ್ ತೆಗೆದುಹಾಕಲಾಗಿದೆ',
    viewer: 'ಖರೀದಿ ಬಿಲ್', position: '{{n}} ರಲ್ಲಿ {{i}}', previous: 'ಹಿಂದಿನ ಬಿಲ್', next: 'ಮುಂದಿನ ಬಿಲ್', download: 'ಡೌನ್‌ಲೋಡ್', downloaded: 'ಬಿಲ್ ಚಿತ್ರ ಡೌನ್‌ಲೋಡ್ ಆಯಿತು', downloadFailed: 'ಡೌನ್‌ಲೋಡ್ ಆಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', close: 'ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
