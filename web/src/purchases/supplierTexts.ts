// Labels of a supplier's profile (shop and bank details), in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  supplierProfile: {
    shopDetails: 'Shop Details', banking: 'Banking & Payment QR', shopName: 'Shop Name', address: 'Address', gstin: 'GSTIN', phone: 'Phone', whatsapp: 'WhatsApp',
    pan: 'PAN', bankName: 'Bank Name', accountNumber: 'Account No', ifsc: 'IFSC', upiId: 'UPI ID', updated: 'Supplier Details Updated',
    noPermission: "You don't have permission to edit suppliers", panMissing: 'PAN Number Missing/Invalid:', panRate: 'A higher TDS rate of', panTail: '(Sec 206AA) will automatically apply on purchases and payouts.',
  },
};
const hi = {
  supplierProfile: {
    shopDetails: 'दुकान का विवरण', banking: 'बैंक और भुगतान QR', shopName: 'दुकान का नाम', address: 'पता', gstin: 'GSTIN', phone: 'फ़ोन', whatsapp: 'WhatsApp',
    pan: 'PAN', bankName: 'बैंक का नाम', accountNumber: 'खाता नंबर', ifsc: 'IFSC', upiId: 'UPI आईडी', updated: 'सप्लायर का विवरण अपडेट हुआ',
    noPermission: 'आपको सप्लायर बदलने की अनुमति नहीं है', panMissing: 'PAN नंबर नहीं है/गलत है:', panRate: 'ज़्यादा TDS दर', panTail: '(धारा 206AA) खरीद और भुगतान पर अपने आप लगेगी।',
  },
};
const kn = {
  supplierProfile: {
    shopDetails: 'ಅಂಗಡಿ ವಿವರ', banking: 'ಬ್ಯಾಂಕ್ ಮತ್ತು ಪಾವತಿ QR', shopName: 'ಅಂಗಡಿ ಹೆಸರು', address: 'ವಿಳಾಸ', gstin: 'GSTIN', phone: 'ಫೋನ್', whatsapp: 'WhatsApp',
    pan: 'PAN', bankName: 'ಬ್ಯಾಂಕ್ ಹೆಸರು', accountNumber: 'ಖಾತೆ ಸಂಖ್ಯೆ', ifsc: 'IFSC', upiId: 'UPI ಐಡಿ', updated: 'ಪೂರೈಕೆದಾರರ ವಿವರ ನವೀಕರಿಸಲಾಗಿದೆ',
    noPermission: 'ಪೂರೈಕೆದಾರರನ್ನು ಬದಲಿಸಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ', panMissing: 'PAN ಸಂಖ್ಯೆ ಇಲ್ಲ/ತಪ್ಪಾಗಿದೆ:', panRate: 'ಹೆಚ್ಚಿನ TDS ದರ', panTail: '(ಸೆಕ್ಷನ್ 206AA) ಖರೀದಿ ಮತ್ತು ಪಾವತಿಗಳಿಗೆ ತಾನಾಗಿ ಅನ್ವಯಿಸುತ್ತದೆ.',
  },
};

addTranslations({ en, hi, kn });
