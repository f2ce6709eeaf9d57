// Texts of the settings screen's frame; the tab labels the shared tables do not already carry.
import { addTranslations } from '../core/i18n';

const en = {
  settingsPage: {
    title: 'Settings', subtitle: 'Business details, printing, staff and backups',
    tabGeneral: 'General', tabWhatsapp: 'WhatsApp', tabCommissions: 'Commissions', tabAttendance: 'Attendance & Payroll',
    tabPrintTemplates: 'Print Templates', tabSecurity: 'Security & Backups', tabUsers: 'Users', tabDevicesSync: 'Devices & Sync',
    tabAuditLogs: 'Audit Logs', tabDebug: 'Customer info', businessInfoTitle: 'Business Information', phBusinessName: 'Your shop name',
  },
};
const hi = {
  settingsPage: {
    title: 'सेटिंग्स', subtitle: 'व्यवसाय विवरण, प्रिंटिंग, स्टाफ और बैकअप',
    tabGeneral: 'सामान्य', tabWhatsapp: 'व्हाट्सऐप', tabCommissions: 'कमीशन', tabAttendance: 'उपस्थिति और वेतन',
    tabPrintTemplates: 'प्रिंट टेम्पलेट', tabSecurity: 'सुरक्षा और बैकअप', tabUsers: 'उपयोगकर्ता', tabDevicesSync: 'डिवाइस और सिंक',
    tabAuditLogs: 'ऑडिट लॉग', tabDebug: 'ग्राहक जानकारी', businessInfoTitle: 'व्यवसाय की जानकारी', phBusinessName: 'आपकी दुकान का नाम',
  },
};
const kn = {
  settingsPage: {
    title: 'ಸೆಟ್ಟಿಂಗ್‌ಗಳು', subtitle: 'ವ್ಯವಹಾರ ವಿವರಗಳು, ಮುದ್ರಣ, ಸಿಬ್ಬಂದಿ ಮತ್ತು ಬ್ಯಾಕಪ್',
    tabGeneral: 'ಸಾಮಾನ್ಯ', tabWhatsapp: 'ವಾಟ್ಸಾಪ್', tabCommissions: 'ಕಮಿಷನ್', tabAttendance: 'ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ',
    tabPrintTemplates: 'ಮುದ್ರಣ ಟೆಂಪ್ಲೇಟ್‌ಗಳು', tabSecurity: 'ಭದ್ರತೆ ಮತ್ತು ಬ್ಯಾಕಪ್', tabUsers: 'ಬಳಕೆದಾರರು', tabDevicesSync: 'ಸಾಧನಗಳು ಮತ್ತು ಸಿಂಕ್',
    tabAuditLogs: 'ಆಡಿಟ್ ಲಾಗ್‌ಗಳು', tabDebug: 'ಗ್ರಾಹಕ ಮಾಹಿತಿ', businessInfoTitle: 'ವ್ಯವಹಾರ ಮಾಹಿತಿ', phBusinessName: 'ನಿಮ್ಮ ಅಂಗಡಿಯ ಹೆಸರು',
  },
};

addTranslations({ en, hi, kn });
